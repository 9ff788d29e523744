#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/DosLimits.h"
#include "core/LaunchPlan.h"
#include "core/LaunchSettings.h"
#include "core/UserMessages.h"
#include "tests/unit/support/CaseName.h"

namespace {

// The problem in the player's words, which the tests read.
std::optional<std::string> TextOf(const std::optional<DosLimitProblem>& problem) {
  if (!problem) {
    return std::nullopt;
  }
  return DosLimitText(*problem);
}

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
  const std::optional<std::string> problem = TextOf(CommandTailProblem(tail));
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("135 characters"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("first 126"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("never see \" -skill 4\""), std::string::npos) << *problem;
}

TEST(CommandTail, CountsTheBlankThatDosBoxAddsBeforeTheArguments) {
  const std::optional<std::string> problem =
      TextOf(CommandTailProblem(TailOf(kDosCommandTailLimit).substr(1) + "xy"));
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
  const std::optional<std::string> problem = TextOf(DosNameProblem({"map file", "", c.file}));
  ASSERT_EQ(problem.has_value(), c.reason.has_value()) << problem.value_or("no problem");
  if (problem) {
    EXPECT_NE(problem->find("map file \"" + c.file + "\""), std::string::npos) << *problem;
    EXPECT_NE(problem->find(*c.reason), std::string::npos) << *problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DosNameTest, testing::ValuesIn(kNameCases), CaseName{});

std::vector<std::string> Problems(LaunchSettings settings) {
  settings.m_strGameDirectory = R"(C:\GAMES\BLOOD\)";
  std::vector<std::string> texts;
  for (const DosLimitProblem& problem : DosLimitProblems(PreparePlay(settings))) {
    texts.push_back(DosLimitText(problem));
  }
  return texts;
}

// The files the line names, and only those: a box unticked, or a name the
// built-in map step replaced, is not the game's concern.
TEST(DosLimitProblems, NameTheFilesTheLineNames) {
  LaunchSettings s;
  s.m_bCustomArt = 1;
  s.m_strArtFile = "MY ART.ART";
  s.m_strSoundFile = "UNUSED SOUND.RFF";  // its box is not ticked
  s.m_bCustomIni = 1;                     // ticked, but nothing picked
  s.m_bBuiltInMap = 1;
  s.m_strBuiltInMapTitle = "Episode 1 - (e1m1) Cradle to Grave";
  s.m_strMapFile = "PICKED MAP.MAP";  // replaced by the title's e1m1.map
  s.m_bPlayback = 1;
  s.m_strDemoFile = "LONGDEMO01.DEM";

  const std::vector<std::string> problems = Problems(s);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("art file \"MY ART.ART\""), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("demo file \"LONGDEMO01.DEM\""), std::string::npos) << problems[1];
}

struct MapCase {
  const char* name;
  bool customMapTicked;
  bool builtInMapTicked;
  bool warned;
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

// A picked map whose name DOS cannot open, then its box unticked and the
// built-in map ticked with no title: the built-in step puts a lone blank on
// the line, and the picked name is nowhere on it.
const MapCase kMapCases[] = {
    {"CustomMapUntickedBuiltInTicked", false, true, false},
    {"CustomMapTickedBuiltInTicked", true, true, true},
    {"CustomMapTicked", true, false, true},
    {"NeitherTicked", false, false, false},
};

class PickedMapTest : public testing::TestWithParam<MapCase> {};

TEST_P(PickedMapTest, IsWarnedOfOnlyWhenOnTheLine) {
  LaunchSettings s;
  s.m_strMapFile = "my long map.map";
  s.m_bCustomMap = GetParam().customMapTicked ? 1 : 0;
  s.m_bBuiltInMap = GetParam().builtInMapTicked ? 1 : 0;

  const std::vector<std::string> problems = Problems(s);

  if (GetParam().warned) {
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("map file \"my long map.map\""), std::string::npos) << problems[0];
  } else {
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PickedMapTest, testing::ValuesIn(kMapCases), CaseName{});

TEST(DosLimitProblems, PutsTheCommandLineFirstAndIsEmptyWhenAllFits) {
  LaunchSettings s;
  s.m_bCustomSound = 1;
  s.m_strSoundFile = "BAD NAME.RFF";
  s.m_strPlayerName = "Zed";
  s.m_bCustomArt = 1;
  s.m_strArtFile = "GOOD" + std::string(120, 'x') + ".ART";
  const std::vector<std::string> problems = Problems(s);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("characters long"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("GOODxx"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("BAD NAME.RFF"), std::string::npos) << problems[2];

  LaunchSettings good;
  good.m_bCustomArt = 1;
  good.m_strArtFile = "GOOD.ART";
  EXPECT_TRUE(Problems(good).empty());
}

}  // namespace
