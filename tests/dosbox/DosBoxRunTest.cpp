// The DOSBox line, run by the real DOSBox with the DOS stand-in as the game.
// The line is composed as for Windows, with a Unix folder for drive C:, and
// DOSBox gets exactly its arguments; the stand-in records what reached it.
// So each case checks the whole way from the composer to the game: DOSBox's
// own parsing of its commands, the batch rules it runs them by, and the
// 126 characters DOS passes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/DosBoxLine.h"
#include "core/DosLimits.h"
#include "core/UserMessages.h"
#include "tests/dosbox/ChildProcess.h"
#include "tests/standins/DosStandInLog.h"
#include "tests/unit/support/CaseName.h"
#include "tests/unit/support/FileHelpers.h"
#include "tests/unit/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using standin::DosRecord;

constexpr std::chrono::seconds kLongestRun{60};

// A started DOSBox, its output in the home folder.
class DosBoxProcess : public ChildProcess {
 public:
  DosBoxProcess(const std::vector<std::string>& arguments, const fs::path& home)
      : ChildProcess(DosBoxArgv(arguments), home, home / "dosbox.out") {}
};

// What the stand-in says about its art: the game's own under the game's
// names, the add-on's under its own.
const std::map<std::string, std::string> kArt = {
    {"tiles007.art", "game art 007"},
    {"tiles015.art", "game art 015"},
    {"CPART07.AR_", "add-on art 07"},
    {"CPART15.AR_", "add-on art 15"},
};

class DosBoxRun : public testing::Test {
 protected:
  void SetUp() override {
    // Blanks, a percent sign and brackets: each would be mangled by a
    // command that is not quoted or escaped for DOSBox's batch rules.
    game_ = folder_.path() / "Blood 100% (1)";
    home_ = folder_.path() / "home";
    fs::create_directories(game_);
    fs::create_directories(home_);
    for (const char* program : {"BLOOD.EXE", "SETUP.EXE"}) {
      fs::copy_file(fs::path(QUENTHRA_DOS_STANDIN_DIR) / program, game_ / program);
    }
    for (const auto& [name, content] : kArt) {
      WriteFileBytes(game_ / name, content);
    }
  }

  DosBoxLine Line(const std::string& program, const std::string& arguments,
                  std::optional<std::string> configuration = std::nullopt) const {
    return ComposeDosBoxLine(
        {QUENTHRA_DOSBOX, game_.string(), std::move(configuration), program, arguments});
  }

  // Runs DOSBox to its end with the line's arguments and returns what the
  // stand-in recorded.
  std::vector<DosRecord> Play(const DosBoxLine& line) {
    EXPECT_EQ(line.refusal, std::nullopt);
    DosBoxProcess dosBox(line.arguments, home_);
    EXPECT_TRUE(dosBox.Started());
    const std::optional<int> status = dosBox.Wait();
    EXPECT_EQ(status, 0) << dosBox.Output();
    std::cout << "DOSBox ran for " << dosBox.Seconds() << " s\n";
    RecordProperty("dosbox_seconds", std::to_string(dosBox.Seconds()));
    output_ = dosBox.Output();
    return Records();
  }

  std::vector<DosRecord> Records() const {
    return standin::ParseDosLog(ReadFileBytes(game_ / "STANDIN.LOG").value_or(""));
  }

  TempFolder folder_;
  fs::path game_;
  fs::path home_;
  std::string output_;
};

// The tail as the game sees it: what follows the program's name, cut where
// DOS cuts it.
std::string ExpectedTail(const std::string& arguments) {
  return DosGameCommand("", arguments).substr(0, kDosCommandTailLimit);
}

std::vector<std::string> Words(const std::string& tail) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : tail + ' ') {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) {
        words.push_back(word);
      }
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// A tail of exactly `length` characters, its leading blank included.
std::string TailOf(std::size_t length) {
  std::string tail = " -pname ";
  while (tail.size() < length) {
    tail += static_cast<char>('a' + tail.size() % 26);
  }
  return tail;
}

struct ArgumentsCase {
  const char* name;
  std::string program;
  std::string arguments;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }

const ArgumentsCase kArgumentsCases[] = {
    {"SinglePlayer", "blood.exe", " -nodudes -art CUSTOM.ART -pname Zed -skill 4 -nocd"},
    {"MultiPlayer", "setup.exe", " -broadcast -auto"},
    {"NoArguments", "blood.exe", ""},
    {"OddCharacters", "blood.exe", " -pname 100% (1) %PATH% %1 a,b;c=d&e^f  two  blanks"},
    {"Tab", "blood.exe", " -pname a\tb"},
    {"EndsInABackslash", "blood.exe", R"( -art C:\ART\)"},
    {"Exactly126Characters", "blood.exe", TailOf(kDosCommandTailLimit)},
    {"BeyondTheLimit", "blood.exe", TailOf(kDosCommandTailLimit) + " -skill 4"},
};

class DosBoxArgumentsTest : public DosBoxRun, public testing::WithParamInterface<ArgumentsCase> {};

TEST_P(DosBoxArgumentsTest, TheGameGetsExactlyItsArguments) {
  const ArgumentsCase& c = GetParam();
  const std::vector<DosRecord> records = Play(Line(c.program, c.arguments));
  ASSERT_EQ(records.size(), 1u) << output_;
  const DosRecord& record = records.front();
  const std::string tail = ExpectedTail(c.arguments);
  EXPECT_EQ(record.program, c.program.substr(0, 5));
  EXPECT_EQ(record.argv0, "C:\\" + DosGameCommand(c.program, ""));
  EXPECT_EQ(record.tail, tail);
  EXPECT_EQ(record.tailLength, static_cast<int>(tail.size()));
  EXPECT_EQ(record.arguments, Words(tail));
  EXPECT_EQ(record.currentDirectory, "C:\\");
  EXPECT_EQ(record.art, kArt);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosBoxArgumentsTest, testing::ValuesIn(kArgumentsCases),
                         CaseName{});

// The warning names exactly the parts that DOSBox leaves out: the one it
// cuts through, and those it never passes on.
TEST_F(DosBoxRun, TheWarningNamesThePartsTheGameNeverGot) {
  const std::vector<LinePart> parts = {
      {LineStep::kPlayerName, TailOf(kDosCommandTailLimit - 3).substr(8)},
      {LineStep::kSkill, "4"},
      {LineStep::kNoCdAudio, ""}};
  const std::string arguments = DosArguments(parts);
  const std::vector<DosRecord> records = Play(Line("blood.exe", arguments));
  ASSERT_EQ(records.size(), 1u) << output_;
  const std::string sent = DosGameCommand("", arguments);
  ASSERT_EQ(sent.substr(0, records[0].tail.size()), records[0].tail);
  const std::string lost = sent.substr(records[0].tail.size());
  EXPECT_EQ(lost, "kill 4 -nocd");
  const std::optional<DosLimitProblem> problem = CommandTailProblem(parts);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->lost, lost);
  const std::string text = DosLimitText(*problem);
  EXPECT_NE(text.find("get only \"-s\" of the skill \"4\""), std::string::npos) << text;
  EXPECT_NE(text.find("never see \"Disable CD audio\""), std::string::npos) << text;
}

TEST_F(DosBoxRun, TheFolderMayEndInASlash) {
  const std::vector<DosRecord> records = Play(ComposeDosBoxLine(
      {QUENTHRA_DOSBOX, game_.string() + "/", std::nullopt, "blood.exe", " -skill 1"}));
  ASSERT_EQ(records.size(), 1u) << output_;
  EXPECT_EQ(records[0].tail, " -skill 1");
}

// A configuration that came with the game starts the game itself in its
// [autoexec] section; its settings count, its start-up lines must not.
TEST_F(DosBoxRun, TheGamesConfigurationIsReadButItsStartUpLinesSkipped) {
  const fs::path configuration = game_ / "dosbox.conf";
  WriteFileBytes(configuration, "[cpu]\ncycles=max\n[autoexec]\nmount c \"" + game_.string() +
                                    "\"\nc:\nBLOOD.EXE -from-the-configuration\nexit\n");
  const std::vector<DosRecord> records =
      Play(Line("blood.exe", " -skill 3", configuration.string()));
  ASSERT_EQ(records.size(), 1u) << output_;
  EXPECT_EQ(records[0].tail, " -skill 3");
  EXPECT_NE(output_.find(configuration.string()), std::string::npos) << output_;
}

// A player who mounts a C: of their own in DOSBox's configuration must
// still get the game's folder as C:.
TEST_F(DosBoxRun, ThePlayersOwnDriveCGivesWay) {
  // The first start writes DOSBox's own configuration, under its version's
  // name, into the private home.
  {
    DosBoxProcess first({"-c", "exit"}, home_);
    ASSERT_EQ(first.Wait(), 0) << first.Output();
  }
  std::optional<fs::path> own;
  for (const auto& entry : fs::directory_iterator(home_ / ".dosbox")) {
    if (entry.path().extension() == ".conf") {
      own = entry.path();
    }
  }
  ASSERT_TRUE(own.has_value());
  const fs::path elsewhere = folder_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::copy_file(game_ / "BLOOD.EXE", elsewhere / "BLOOD.EXE");
  WriteFileBytes(
      *own, ReadFileBytes(*own).value_or("") + "\nmount c \"" + elsewhere.string() + "\"\nc:\n");

  const std::vector<DosRecord> records = Play(Line("blood.exe", " -skill 0"));
  ASSERT_EQ(records.size(), 1u) << output_;
  EXPECT_EQ(records[0].tail, " -skill 0");
  EXPECT_FALSE(fs::exists(elsewhere / "STANDIN.LOG"));
}

// What a launch that waits for the game needs: DOSBox ends when the game
// does, and not before.
TEST_F(DosBoxRun, EndsWhenTheGameEnds) {
  WriteFileBytes(game_ / "STANDIN.HLD", "");
  DosBoxProcess dosBox(Line("blood.exe", " -skill 4").arguments, home_);
  ASSERT_TRUE(dosBox.Started());
  const Clock::time_point deadline = Clock::now() + kLongestRun;
  while (Records().empty() && dosBox.Running() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(Records().size(), 1u) << dosBox.Output();
  EXPECT_EQ(dosBox.Wait(std::chrono::milliseconds(1'000)), std::nullopt);

  fs::remove(game_ / "STANDIN.HLD");
  EXPECT_EQ(dosBox.Wait(std::chrono::seconds(20)), 0) << dosBox.Output();
}

}  // namespace
