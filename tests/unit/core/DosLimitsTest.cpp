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

// A player name whose part of the line is exactly `length` characters,
// its leading blank and its switch included.
LinePart NameOf(std::size_t length) {
  std::string name;
  while (name.size() + DosSwitch(LineStep::kPlayerName).size() < length) {
    name += static_cast<char>('a' + name.size() % 26);
  }
  return {LineStep::kPlayerName, name};
}

struct TailCase {
  const char* name;
  std::vector<LinePart> parts;
  // Nothing when the line fits; else what of each part reaches the game.
  std::optional<std::vector<std::size_t>> kept;
  std::vector<std::string> says;  // parts of the message
};

void PrintTo(const TailCase& c, std::ostream* out) { *out << c.name; }

const std::string kLong = "LONG" + std::string(40, 'X') + ".ART";

const TailCase kTailCases[] = {
    {"Empty", {}, std::nullopt, {}},
    {"ExactlyTheLimit", {NameOf(kDosCommandTailLimit)}, std::nullopt, {}},
    {"OneCharacterOver",
     {NameOf(kDosCommandTailLimit + 1)},
     std::vector<std::size_t>{kDosCommandTailLimit},
     {"127 characters", "first 126",
      "get only \"-pname " + NameOf(kDosCommandTailLimit).value + "\" of the player name \"" +
          NameOf(kDosCommandTailLimit + 1).value + "\"."}},
    // What the player saw: a line one digit too long.
    {"TheSkillsDigit",
     {NameOf(kDosCommandTailLimit - 8), {LineStep::kSkill, "0"}},
     std::vector<std::size_t>{8},
     {"get only \"-skill\" of the skill \"0\"."}},
    {"CutThroughASwitch",
     {NameOf(kDosCommandTailLimit - 3), {LineStep::kSkill, "4"}, {LineStep::kNoCdAudio, ""}},
     std::vector<std::size_t>{3, 0},
     {"138 characters",
      "get only \"-s\" of the skill \"4\". It would never see \"Disable CD audio\"."}},
    {"CutThroughAFileName",
     {NameOf(100), {LineStep::kArt, kLong}},
     std::vector<std::size_t>{26},
     {"get only \"-art LONG" + std::string(16, 'X') + "\" of the art file \"" + kLong + "\"."}},
    // Only the blank before it reaches the game: nothing of the part does.
    {"CutRightAfterTheBlank",
     {NameOf(kDosCommandTailLimit - 1), {LineStep::kNoMonsters, ""}},
     std::vector<std::size_t>{1},
     {"The game would never see \"No Monsters\"."}},
    {"WholePartsLeftOut",
     {NameOf(kDosCommandTailLimit),
      {LineStep::kMonsterIni, "blood.ini"},
      {LineStep::kRobustSync, ""},
      {LineStep::kAddOnIni, "cryptic.ini"}},
     std::vector<std::size_t>{0, 0, 0},
     {"The game would never see the INI file \"blood.ini\" that \"No Monsters\" adds, "
      "\"Robust network sync checking\" or Cryptic Passage's INI file \"cryptic.ini\"."}},
    {"ADemoWithoutItsFile",
     {NameOf(kDosCommandTailLimit), {LineStep::kPlayback, ""}, {LineStep::kRecordDemo, ""}},
     std::vector<std::size_t>{0, 0},
     {"never see \"Play back a demo\" or \"Record a demo\"."}},
};

class CommandTailTest : public testing::TestWithParam<TailCase> {};

TEST_P(CommandTailTest, NamesWhatOfEachPartTheGameWouldNotGet) {
  const TailCase& c = GetParam();
  const std::optional<DosLimitProblem> problem = CommandTailProblem(c.parts);
  ASSERT_EQ(problem.has_value(), c.kept.has_value());
  if (!problem) {
    return;
  }
  const std::string tail = DosArguments(c.parts);
  EXPECT_EQ(problem->length, tail.size());
  EXPECT_EQ(problem->lost, tail.substr(kDosCommandTailLimit));
  // The cut parts are the last ones, and what they lose is all that is lost.
  ASSERT_EQ(problem->cut.size(), c.kept->size());
  std::string lost;
  for (std::size_t i = 0; i < problem->cut.size(); ++i) {
    const CutPart& cut = problem->cut[i];
    EXPECT_EQ(cut.part, c.parts[c.parts.size() - problem->cut.size() + i]);
    EXPECT_EQ(cut.kept, (*c.kept)[i]);
    lost += DosText(cut.part).substr(cut.kept);
  }
  EXPECT_EQ(lost, problem->lost);
  const std::string text = DosLimitText(*problem);
  for (const std::string& part : c.says) {
    EXPECT_NE(text.find(part), std::string::npos) << text << "\nlacks\n" << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandTailTest, testing::ValuesIn(kTailCases), CaseName{});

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
  for (const DosLimitProblem& problem : DosLimitProblems(PlanLaunch(settings))) {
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
