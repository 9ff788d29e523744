#include <gtest/gtest.h>

#include <string>

#include "core/Paths.h"

namespace {

struct JoinCase {
  const char* folder;
  const char* name;
  const char* joined;
};

TEST(Paths, JoinPutsOneSeparatorBetween) {
  const JoinCase kCases[] = {
      {R"(C:\GAMES)", "blood.exe", R"(C:\GAMES\blood.exe)"},
      {R"(C:\GAMES\)", "blood.exe", R"(C:\GAMES\blood.exe)"},
      {"C:/GAMES/", "blood.exe", "C:/GAMES/blood.exe"},
      {"/home/caleb/Blood", "blood.exe", "/home/caleb/Blood/blood.exe"},
      {R"(C:\GAMES/BLOOD)", "blood.exe", R"(C:\GAMES/BLOOD\blood.exe)"},
      {R"(C:\)", "BLOOD", R"(C:\BLOOD)"},
      {"", "blood.exe", "blood.exe"},
      {R"(C:\GAMES)", "", R"(C:\GAMES\)"},
  };
  for (const JoinCase& c : kCases) {
    EXPECT_EQ(Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
  }
}

struct SplitCase {
  const char* path;
  const char* folder;
  const char* name;
};

TEST(Paths, FolderOfAndFileNameSplitAtTheLastSeparator) {
  const SplitCase kCases[] = {
      {R"(C:\GAMES\BLOOD\blood.exe)", R"(C:\GAMES\BLOOD\)", "blood.exe"},
      {R"(C:\GAMES/BLOOD/blood.exe)", R"(C:\GAMES/BLOOD/)", "blood.exe"},
      {R"(C:\blood.exe)", R"(C:\)", "blood.exe"},
      {R"(C:\GAMES\)", R"(C:\GAMES\)", ""},
      {"blood.exe", "", "blood.exe"},
      {"", "", ""},
  };
  for (const SplitCase& c : kCases) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FileName(c.path), c.name) << c.path;
  }
}

TEST(Paths, WithoutTrailingSeparatorKeepsADrivesRoot) {
  EXPECT_EQ(WithoutTrailingSeparator(R"(C:\GAMES\)"), R"(C:\GAMES)");
  EXPECT_EQ(WithoutTrailingSeparator(R"(C:\GAMES\\/)"), R"(C:\GAMES)");
  EXPECT_EQ(WithoutTrailingSeparator(R"(C:\GAMES)"), R"(C:\GAMES)");
  EXPECT_EQ(WithoutTrailingSeparator(R"(C:\)"), R"(C:\)");
  EXPECT_EQ(WithoutTrailingSeparator(R"(\)"), R"(\)");
  EXPECT_EQ(WithoutTrailingSeparator(""), "");
}

TEST(Paths, TrimmedAndUnquotedTakePathsAsPeoplePasteThem) {
  EXPECT_EQ(Trimmed(" \t C:\\A B\\ \r\n"), "C:\\A B\\");
  EXPECT_EQ(Trimmed(" \r\n"), "");
  // Each reader's own white space: C's takes the vertical tab and the form
  // feed too, which a path may not end in.
  EXPECT_EQ(Trimmed("\v C:\\A\\ \f", " \t\n\v\f\r"), "C:\\A\\");
  EXPECT_EQ(Trimmed("\v C:\\A\\ \f"), "\v C:\\A\\ \f");
  EXPECT_EQ(Unquoted(" \"C:\\Program Files\\DOSBox\\dosbox.exe\"\r\n"),
            R"(C:\Program Files\DOSBox\dosbox.exe)");
  EXPECT_EQ(Unquoted(R"("C:\x")"), R"(C:\x)");
  // One pair only, and only around the whole.
  EXPECT_EQ(Unquoted(R"(""C:\x"")"), R"("C:\x")");
  EXPECT_EQ(Unquoted(R"("C:\x)"), R"("C:\x)");
  EXPECT_EQ(Unquoted(R"(")"), R"(")");
}

TEST(Paths, NamesCompareWithoutRegardToCase) {
  EXPECT_TRUE(EqualsNoCase("DOSBox.EXE", "dosbox.exe"));
  EXPECT_FALSE(EqualsNoCase("dosbox.exe", "dosbox.ex"));
  EXPECT_TRUE(StartsWithNoCase("DOSBox-0.74-3", "dosbox"));
  EXPECT_FALSE(StartsWithNoCase("DOS", "dosbox"));
  EXPECT_EQ(Lowered("C:\\GAMES\\Blood"), "c:\\games\\blood");
}

struct InsideCase {
  const char* path;
  const char* folder;
  bool inside;
};

TEST(Paths, IsInsideComparesWholeFolderNames) {
  const InsideCase kCases[] = {
      {R"(C:\GAMES\BLOOD\DOSBox\)", R"(C:\GAMES\BLOOD\)", true},
      {R"(C:\GAMES\BLOOD\DOSBox\)", R"(C:\GAMES\BLOOD)", true},
      {R"(c:\games\blood\dosbox.exe)", R"(C:\GAMES\BLOOD\)", true},
      {R"(C:\GAMES\BLOOD\)", R"(C:\GAMES\BLOOD\)", true},
      {R"(C:\GAMES\BLOOD)", R"(C:\GAMES\BLOOD\)", true},
      {R"(C:\GAMES\BLOOD2\dosbox.exe)", R"(C:\GAMES\BLOOD\)", false},
      {R"(C:\GAMES\dosbox.exe)", R"(C:\GAMES\BLOOD\)", false},
      {R"(C:\anything)", R"(C:\)", true},
      {R"(C:\anything)", "", false},
  };
  for (const InsideCase& c : kCases) {
    EXPECT_EQ(IsInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
  }
}

struct ResolveCase {
  const char* folder;
  const char* path;
  const char* resolved;
};

TEST(Paths, ResolvedTakesTheStepsOfARelativePath) {
  const ResolveCase kCases[] = {
      {R"(C:\GAMES\BLOOD\DOSBOX)", R"(..\game.ins)", R"(C:\GAMES\BLOOD\game.ins)"},
      {R"(C:\GAMES\BLOOD\DOSBOX\)", R"(..\CD\.\game.ins)", R"(C:\GAMES\BLOOD\CD\game.ins)"},
      {R"(C:\GAMES\BLOOD\DOSBOX)", R"(..)", R"(C:\GAMES\BLOOD)"},
      {R"(C:\GAMES)", R"(cd/track.cue)", R"(C:\GAMES\cd\track.cue)"},
      {R"(C:\GAMES)", R"(..\..\..\x)", R"(C:\x)"},
      {R"(C:\GAMES)", R"(D:\CD\game.iso)", R"(D:\CD\game.iso)"},
      {R"(C:\GAMES)", R"(\CD\game.iso)", R"(\CD\game.iso)"},
      {R"(\\server\share\Blood)", R"(..\..\x)", R"(\\server\share\x)"},
      {R"(C:\)", R"(.)", R"(C:\)"},
      {"/home/caleb/Blood/DOSBOX", "../game.iso", "/home/caleb/Blood/game.iso"},
  };
  for (const ResolveCase& c : kCases) {
    EXPECT_EQ(Resolved(c.folder, c.path), c.resolved) << c.folder << " + " << c.path;
  }
  EXPECT_TRUE(IsAbsolute(R"(C:\x)"));
  EXPECT_TRUE(IsAbsolute(R"(C:x)"));
  EXPECT_TRUE(IsAbsolute(R"(\x)"));
  EXPECT_FALSE(IsAbsolute(R"(..\x)"));
  EXPECT_FALSE(IsAbsolute(""));
}

}  // namespace

namespace {

// A name the ANSI code page could not hold reaches Quenthra with a question
// mark for each such character; the prefix of a long path is no such mark.
TEST(Paths, ANameLostInTheCodePageHoldsAQuestionMark) {
  EXPECT_TRUE(LostInCodePage(R"(C:\g\?????\)"));
  EXPECT_TRUE(LostInCodePage(R"(C:\Games\Bl?d\blood.exe)"));
  EXPECT_TRUE(LostInCodePage(R"(\\?\C:\g\??\)"));
  EXPECT_FALSE(LostInCodePage(R"(C:\GAMES\BLOOD\)"));
  EXPECT_FALSE(LostInCodePage(R"(\\?\C:\GAMES\BLOOD\)"));
  EXPECT_FALSE(LostInCodePage(R"(\??\Z:\home\caleb)"));
  EXPECT_FALSE(LostInCodePage(""));
}

}  // namespace
