// The checks that guard the resources, run on small scripts made to hold one
// fault each, so that a check that stopped finding its fault would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/resources/ResourceScript.h"
#include "tests/unit/support/CaseName.h"

namespace {

using resources::AccessKey;
using resources::Dialog;
using resources::FindAccessKeyClashes;
using resources::FindDuplicateControlIds;
using resources::FindIdClashes;
using resources::ReadDefines;
using resources::ReadScript;
using resources::Script;

constexpr const char* kHeader = R"(
#define IDD_FIRST 100
#define IDD_SECOND 101
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define IDC_ONE 1001
#define IDC_TWO 1002
#define IDC_ALSO_ONE 1001
)";

// Problems of every dialog in the script; a script the reader cannot read
// fully fails the test instead, since its checks would be incomplete.
std::vector<std::string> DialogProblems(const std::string& script) {
  const Script read = ReadScript(script, resources::SymbolsOf(ReadDefines(kHeader)));
  EXPECT_EQ(read.errors, std::vector<std::string>{});
  std::vector<std::string> problems;
  for (const Dialog& dialog : read.dialogs) {
    for (const auto& found : {FindDuplicateControlIds(dialog), FindAccessKeyClashes(dialog)}) {
      problems.insert(problems.end(), found.begin(), found.end());
    }
  }
  return problems;
}

std::string OneDialog(const std::string& controls) {
  return "IDD_FIRST DIALOGEX 0, 0, 100, 50\nSTYLE WS_POPUP\nCAPTION \"First\"\n"
         "FONT 8, \"MS Sans Serif\", 400, 0, 1\nBEGIN\n" +
         controls + "END\n";
}

struct DialogCase {
  std::string name;
  std::string script;
  std::vector<std::string> problemsContain;  // one fragment per expected problem

  friend void PrintTo(const DialogCase& test, std::ostream* out) { *out << test.name; }
};

class DialogCheck : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogCheck, FindsExactlyTheFaultsOfTheScript) {
  const DialogCase& test = GetParam();
  const std::vector<std::string> problems = DialogProblems(test.script);
  ASSERT_EQ(problems.size(), test.problemsContain.size()) << ::testing::PrintToString(problems);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_NE(problems[i].find(test.problemsContain[i]), std::string::npos) << problems[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogCheck,
    ::testing::Values(
        DialogCase{
            "DistinctIdsAndKeys",
            OneDialog("  CONTROL \"&One\", IDC_ONE, \"Button\", BS_AUTOCHECKBOX, 1, 1, 9, 9\n"
                      "  CONTROL \"&Two\", IDC_TWO, \"Button\", BS_AUTOCHECKBOX, 1, 9, 9, 9\n"
                      "  CONTROL \"OK\", IDOK, \"Button\", BS_DEFPUSHBUTTON, 1, 9, 9, 9\n"),
            {}},
        DialogCase{"OneIdTwice",
                   OneDialog("  CONTROL \"\", IDC_ONE, \"Edit\", WS_BORDER, 1, 1, 9, 9\n"
                             "  CONTROL \"\", IDC_ONE, \"Edit\", WS_BORDER, 1, 9, 9, 9\n"),
                   {"IDC_ONE (line 6) and IDC_ONE (line 7) both have id 1001"}},
        // Two names, one number: the dialog cannot tell the controls apart.
        DialogCase{"TwoNamesOfOneId",
                   OneDialog("  CONTROL \"\", IDC_ONE, \"Edit\", WS_BORDER, 1, 1, 9, 9\n"
                             "  CONTROL \"\", IDC_ALSO_ONE, \"Edit\", WS_BORDER, 1, 9, 9, 9\n"),
                   {"IDC_ONE (line 6) and IDC_ALSO_ONE (line 7) both have id 1001"}},
        DialogCase{"IdWrittenAsNumberMeetsItsName",
                   OneDialog("  CONTROL \"\", IDC_TWO, \"Edit\", WS_BORDER, 1, 1, 9, 9\n"
                             "  CONTROL \"\", 1002, \"Edit\", WS_BORDER, 1, 9, 9, 9\n"),
                   {"both have id 1002"}},
        DialogCase{"StaticIdRepeats",
                   OneDialog("  CONTROL \"Name\", IDC_STATIC, \"Static\", SS_LEFT, 1, 1, 9, 9\n"
                             "  CONTROL \"\", IDC_STATIC, \"Button\", BS_GROUPBOX, 1, 9, 9, 9\n"
                             "  CONTROL \"Max\", -1, \"Static\", SS_LEFT, 1, 9, 9, 9\n"),
                   {}},
        DialogCase{
            "KeysDifferOnlyInCase",
            OneDialog("  CONTROL \"&Load\", IDC_ONE, \"Button\", BS_PUSHBUTTON, 1, 1, 9, 9\n"
                      "  CONTROL \"&list\", IDC_TWO, \"Button\", BS_PUSHBUTTON, 1, 9, 9, 9\n"),
            {"\"&Load\" (line 6) and \"&list\" (line 7) both take Alt+L"}},
        DialogCase{"DoubledAmpersandIsNoKey",
                   OneDialog("  CONTROL \"Salt && Pepper\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n"
                             "  CONTROL \"&Pepper\", IDC_TWO, \"Button\", 0, 1, 9, 9, 9\n"),
                   {}},
        DialogCase{"KeyAfterDoubledAmpersand",
                   OneDialog("  CONTROL \"&&&Run\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n"
                             "  CONTROL \"&Rest\", IDC_TWO, \"Button\", 0, 1, 9, 9, 9\n"),
                   {"both take Alt+R"}},
        DialogCase{"StaticTextTakesAKey",
                   OneDialog("  CONTROL \"&Name\", IDC_STATIC, \"Static\", SS_LEFT, 1, 1, 9, 9\n"
                             "  CONTROL \"&New\", IDC_ONE, \"Button\", 0, 1, 9, 9, 9\n"),
                   {"both take Alt+N"}},
        DialogCase{"NoPrefixStaticShowsItsAmpersand",
                   OneDialog("  CONTROL \"Tom & &Jerry\", IDC_STATIC, \"Static\",\n"
                             "          SS_LEFT | SS_NOPREFIX, 1, 1, 9, 9\n"
                             "  CONTROL \"&Jerry\", IDC_ONE, \"Button\", 0, 1, 9, 9, 9\n"),
                   {}},
        // NOT takes a style away again, and with it the shown ampersands.
        DialogCase{"NoPrefixTakenAway",
                   OneDialog("  CONTROL \"&Jam\", IDC_STATIC, \"Static\",\n"
                             "          SS_NOPREFIX | NOT SS_NOPREFIX, 1, 1, 9, 9\n"
                             "  CONTROL \"&Jerry\", IDC_ONE, \"Button\", 0, 1, 9, 9, 9\n"),
                   {"both take Alt+J"}},
        DialogCase{"EditTextIsNoCaption",
                   OneDialog("  CONTROL \"&Edit me\", IDC_ONE, \"Edit\", WS_BORDER, 1, 1, 9, 9\n"
                             "  CONTROL \"&Erase\", IDC_TWO, \"Button\", 0, 1, 9, 9, 9\n"),
                   {}},
        DialogCase{"SameKeyInTwoDialogs",
                   OneDialog("  CONTROL \"&Go\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n") +
                       "IDD_SECOND DIALOG 0, 0, 9, 9\nBEGIN\n"
                       "  CONTROL \"&Go\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\nEND\n",
                   {}},
        // Blocks between the dialogs are passed over, whatever they hold.
        DialogCase{"FaultsInTheSecondDialogAfterOtherBlocks",
                   OneDialog("  CONTROL \"&Go\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n") +
                       "STRINGTABLE\nBEGIN\n  IDC_ONE \"&Go\"\nEND\n"
                       "1 VERSIONINFO\nFILEOS 0x4\nBEGIN\n  BLOCK \"x\"\n  BEGIN\n  END\nEND\n"
                       "IDD_SECOND DIALOG 0, 0, 9, 9\nBEGIN\n"
                       "  CONTROL \"&Go\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n"
                       "  CONTROL \"&Get\", IDC_TWO, \"Button\", 0, 1, 1, 9, 9\nEND\n",
                   {"dialog IDD_SECOND: \"&Go\" (line 21) and \"&Get\" (line 22)"}}),
    CaseName());

TEST(ResourceScriptReader, RefusesWhatItCannotCheck) {
  struct Case {
    const char* controls;
    const char* error;
  };
  const Case kCases[] = {
      {"  PUSHBUTTON \"&Go\", IDC_ONE, 1, 1, 9, 9\n",
       "PUSHBUTTON is not read here; write the control as a CONTROL statement"},
      {"  CONTROL \"&Go\", IDC_NONE, \"Button\", 0, 1, 1, 9, 9\n", "unknown identifier IDC_NONE"},
      {"  CONTROL \"&Go\", IDC_ONE, \"Button\", 0, 1, 1, 9\n", "CONTROL takes text, id"},
      {"  CONTROL \"&Go, IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n", "string not closed"},
  };
  const auto symbols = resources::SymbolsOf(ReadDefines(kHeader));
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.controls);
    const Script read = ReadScript(OneDialog(test.controls), symbols);
    ASSERT_FALSE(read.errors.empty());
    EXPECT_NE(read.errors[0].find(test.error), std::string::npos) << read.errors[0];
  }
}

TEST(ResourceScriptReader, DecodesCaptionsAsTheProgramShowsThem) {
  const Script read = ReadScript(
      OneDialog("  CONTROL \"Say \"\"hi\"\"\\tnow\\n\", IDC_ONE, \"Button\", 0, 1, 1, 9, 9\n"
                "  CONTROL \"Ends in a blank \", IDC_TWO, \"Static\", 0, 1, 1, 9, 9\n"
                "  CONTROL 128, IDC_STATIC, \"Static\", SS_ICON, 1, 1, 9, 9\n"),
      resources::SymbolsOf(ReadDefines(kHeader)));
  ASSERT_EQ(read.errors, std::vector<std::string>{});
  ASSERT_EQ(read.dialogs.size(), 1u);
  const auto& controls = read.dialogs[0].controls;
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0].text, "Say \"hi\"\tnow\n");
  EXPECT_EQ(controls[1].text, "Ends in a blank ");
  EXPECT_TRUE(controls[2].textIsResource);
  EXPECT_EQ(controls[2].id, -1);
}

TEST(AccessKey, IsTheCharacterAfterTheFirstSingleAmpersand) {
  struct Case {
    const char* caption;
    std::optional<char> key;
  };
  const Case kCases[] = {
      {"E&xit", 'X'},     {"&0", '0'},        {"Fish && Chips", std::nullopt},
      {"A && &B", 'B'},   {"&&&c", 'C'},      {"Trailing&", std::nullopt},
      {"", std::nullopt}, {"&a and &b", 'A'}, {"No key", std::nullopt},
  };
  for (const Case& test : kCases) {
    EXPECT_EQ(AccessKey(test.caption), test.key) << test.caption;
  }
}

struct HeaderCase {
  std::string name;
  std::string header;
  std::vector<std::string> problemsContain;

  friend void PrintTo(const HeaderCase& test, std::ostream* out) { *out << test.name; }
};

class HeaderCheck : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCheck, FindsExactlyTheClashesOfTheHeader) {
  const HeaderCase& test = GetParam();
  const std::vector<std::string> problems = FindIdClashes(ReadDefines(test.header));
  ASSERT_EQ(problems.size(), test.problemsContain.size()) << ::testing::PrintToString(problems);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_NE(problems[i].find(test.problemsContain[i]), std::string::npos) << problems[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderCheck,
    ::testing::Values(
        // Resources of different types may share a number; so may the ids
        // of the controls and a dialog or string.
        HeaderCase{"KindsOfIdsShareNumbers",
                   "#define IDD_ABOUT 100\n#define IDS_ABOUT 100\n#define IDR_MAIN 100\n"
                   "#define IDC_STATIC (-1)\n#define IDC_NAME 100\n#define IDM_ABOUT 0x0010\n"
                   "#define RT_OTHER 100\n",
                   {}},
        HeaderCase{"TwoControlsOneNumber",
                   "#define IDC_NAME 1015\n#define IDC_AGE 1015\n",
                   {"IDC_NAME (line 1) and IDC_AGE (line 2) share the number 1015"}},
        HeaderCase{"TwoDialogsOneNumber",
                   "#define IDD_MAIN 102\n#define IDD_OTHER 0x66\n",
                   {"IDD_MAIN (line 1) and IDD_OTHER (line 2) share the number 102"}},
        HeaderCase{"TwoStringsOneNumber",
                   "#define IDS_A 101\n#define IDS_B 101\n",
                   {"share the number 101"}},
        HeaderCase{"TwoResourcesOneNumber",
                   "#define IDR_A 128\n#define IDR_B 128\n",
                   {"share the number 128"}},
        // Enter and Escape reach the dialog as commands 1 and 2.
        HeaderCase{"ControlTakesTheNumberOfEscape",
                   "#define IDC_QUIT 2\n",
                   {"IDCANCEL and IDC_QUIT (line 1) share the number 2"}},
        HeaderCase{"ControlTakesTheNumberOfEnter",
                   "#define IDC_GO 1\n",
                   {"IDOK and IDC_GO (line 1) share the number 1"}},
        // A command message carries 16 bits of the id.
        HeaderCase{"ControlsMeetInTheLowSixteenBits",
                   "#define IDC_NAME 1015\n#define IDC_FAR 0x103F7\n",
                   {"IDC_NAME (line 1) and IDC_FAR (line 2) share the number 1015"}},
        HeaderCase{"ControlTakesTheNumberOfStatic",
                   "#define IDC_STATIC (-1)\n#define IDC_LAST 65535\n",
                   {"IDC_STATIC (line 1) and IDC_LAST (line 2) share the number 65535"}},
        HeaderCase{"SystemCommandSetsLowBits",
                   "#define IDM_ABOUT 0x0011\n",
                   {"IDM_ABOUT (0x11) sets the low four bits"}},
        HeaderCase{"SystemCommandsMeetAboveLowBits",
                   "#define IDM_ABOUT 0x0010\n#define IDM_HELP 0x0018\n",
                   {"IDM_HELP (0x18) sets the low four bits",
                    "IDM_ABOUT (line 1) and IDM_HELP (line 2) share the number 16"}},
        HeaderCase{"SystemCommandAmongThePlatformsOwn",
                   "#define IDM_CLOSE 0xF060\n",
                   {"IDM_CLOSE (0xF060) lies among the platform's own system commands"}}),
    CaseName());

}  // namespace
