#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DosLimits.h"
#include "core/LaunchSettings.h"
#include "tests/unit/support/CaseName.h"

namespace {

// A tail of exactly `length` characters, its leading blank included.
std::string TailOf(std::size_t length) {
  std::string tail = " -pname ";
  while (tail.size() < length) {
    tail += static_cast<char>('a' + tail.size() % 26);
  }
  return tail;
}

TEST(CommandTail, FitsUpToTheLimit) {
  EXPECT_EQ(CommandTailProblem(""), std::nullopt);
  EXPECT_EQ(CommandTailProblem(TailOf(kDosCommandTailLimit)), std::nullopt);
  // The blank DOSBox puts before arguments composed without one counts.
  EXPECT_EQ(CommandTailProblem(TailOf(kDosCommandTailLimit).substr(1)), std::nullopt);
}

TEST(CommandTail, GivesTheLengthAndThePartTheGameWouldNeverSee) {
  const std::string tail = TailOf(kDosCommandTailLimit) + " -skill 4";
  const std::optional<std::string> problem = CommandTailProblem(tail);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("135 characters"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("first 126"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("never see \" -skill 4\""), std::string::npos) << *problem;
}

TEST(CommandTail, CountsTheBlankThatDosBoxAddsBeforeTheArguments) {
  const std::optional<std::string> problem =
      CommandTailProblem(TailOf(kDosCommandTailLimit).substr(1) + "xy");
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("128 characters"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("never see \"xy\""), std::string::npos) << *problem;
}

struct NameCase {
  const char* name;
  std::string file;
  std::optional<std::string> reason;  // a part of the message; none: DOS opens it
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

const NameCase kNameCases[] = {
    {"EightDotThree", "MYMAP001.MAP", std::nullopt},
    {"Short", "A.B", std::nullopt},
    {"NoExtension", "MYMAP", std::nullopt},
    {"LowerCase", "mymap.map", std::nullopt},
    {"DosPunctuation", "MY_MAP-1.M$P", std::nullopt},
    {"BeyondAscii", "KARTE\xC4.MAP", std::nullopt},
    {"NineCharacters", "MYMAP0001.MAP", "eight characters"},
    {"FourCharacterExtension", "MYMAP.MAPX", "at most three"},
    {"NothingBeforeTheDot", ".MAP", "eight characters"},
    {"TwoDots", "MY.MAP.MAP", "only one dot"},
    {"Blank", "MY MAP.MAP", "holds a blank"},
    {"Plus", "MAP+1.MAP", "character +"},
    {"Comma", "A,B.MAP", "character ,"},
    {"Semicolon", "A;B.MAP", "character ;"},
    {"Equals", "A=B.MAP", "character ="},
    {"Brackets", "A[1].MAP", "character ["},
    {"Quote", "A\"B.MAP", "character \""},
    {"Star", "*.MAP", "character *"},
    {"Question", "A?.MAP", "character ?"},
    {"Colon", "C:A.MAP", "character :"},
    {"Backslash", "MAPS\\A.MAP", "character \\"},
    {"Slash", "MAPS/A.MAP", "character /"},
    {"Less", "A<B.MAP", "character <"},
    {"Greater", "A>B.MAP", "character >"},
    {"Bar", "A|B.MAP", "character |"},
    {"ControlCharacter", "A\tB.MAP", "a control character"},
};

class DosNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(DosNameTest, SaysWhyDosCannotOpenIt) {
  const NameCase& c = GetParam();
  const std::optional<std::string> problem = DosNameProblem({"map file", c.file});
  ASSERT_EQ(problem.has_value(), c.reason.has_value()) << problem.value_or("no problem");
  if (problem) {
    EXPECT_NE(problem->find("map file \"" + c.file + "\""), std::string::npos) << *problem;
    EXPECT_NE(problem->find(*c.reason), std::string::npos) << *problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DosNameTest, testing::ValuesIn(kNameCases), CaseName{});

TEST(PickedNames, TakesTheFilesTheGameIsToldOf) {
  LaunchSettings s;
  s.m_bCustomArt = 1;
  s.m_strArtFile = "MY ART.ART";
  s.m_strSoundFile = "UNUSED SOUND.RFF";  // its box is not ticked
  s.m_bCustomIni = 1;                     // ticked, but nothing picked
  s.m_bBuiltInMap = 1;
  s.m_strMapFile = "E1M1.MAP";
  s.m_bPlayback = 1;
  s.m_strDemoFile = "LONGDEMO01.DEM";

  const std::vector<PickedName> names = PickedNames(s);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0].what, "art file");
  EXPECT_EQ(names[0].name, "MY ART.ART");
  EXPECT_EQ(names[1].what, "map file");
  EXPECT_EQ(names[2].what, "demo file");

  const std::vector<std::string> problems = DosLimitProblems(" -art MY ART.ART", names);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("art file \"MY ART.ART\""), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("demo file \"LONGDEMO01.DEM\""), std::string::npos) << problems[1];
}

TEST(DosLimitProblems, PutsTheCommandLineFirstAndIsEmptyWhenAllFits) {
  const std::vector<PickedName> names = {{"art file", "GOOD.ART"}, {"sound file", "BAD NAME.RFF"}};
  const std::vector<std::string> problems = DosLimitProblems(TailOf(130), names);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("130 characters"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("BAD NAME.RFF"), std::string::npos) << problems[1];

  const std::vector<PickedName> good = {{"art file", "GOOD.ART"}};
  EXPECT_TRUE(DosLimitProblems(" -art GOOD.ART", good).empty());
}

}  // namespace
