// A DOSBox that does not run the game, through the real dialog, on a system
// with nothing else to run DOS programs (Wine's DOS runner is turned off,
// see CMakeLists.txt): a dosbox.exe that is no program, one that ends at
// once with an error, one remembered in "dosbox" that is gone. Each is told
// as DOSBox's, never as the game's, with the offer to choose another; the
// new choice replaces the one kept in "dosbox".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/DosStandIns.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/Session.h"

namespace {

using e2e::Holds;
using e2e::MakeDosGame;
using e2e::Win32StandIn;

const std::vector<int> kOkCancel = {IDOK, IDCANCEL};

std::optional<driver::MessageBoxInfo> PlayToBox(e2e::Session& session) {
  driver::Click(session.Dialog(), IDC_PLAY, driver::kModalOpens);
  return driver::WaitForMessageBox(session.Program().Pid());
}

testing::AssertionResult Answered(const driver::MessageBoxInfo& box, int answer) {
  if (!driver::AnswerMessageBox(box.window, answer) || !driver::WaitForWindowGone(box.window)) {
    return testing::AssertionFailure() << "the box \"" << box.text << "\" was not answered";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult Picked(e2e::Session& session, const std::string& path) {
  HWND picker = driver::WaitForFileDialog(session.Program().Pid());
  if (picker == nullptr) {
    return testing::AssertionFailure() << "no picker for dosbox.exe";
  }
  if (!driver::SetFileDialogName(picker, path) || !driver::ConfirmFileDialog(picker) ||
      !driver::WaitForWindowGone(picker)) {
    return testing::AssertionFailure() << "the picker did not take " << path;
  }
  return testing::AssertionSuccess();
}

// A game folder with the DOS game, Quenthra not yet started, and a working
// DOSBox (the stand-in) in a folder of its own, for the player to pick.
class DosBoxTrouble : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.Folder().Ok()) << session_.Folder().Error();
    ASSERT_TRUE(MakeDosGame(session_.Folder()));
    ASSERT_TRUE(good_.Ok()) << good_.Error();
    ASSERT_TRUE(CopyFileA(Win32StandIn("dosbox.exe").c_str(), GoodDosBox().c_str(), FALSE));
  }

  std::string GoodDosBox() const { return good_.File("dosbox.exe"); }

  // OK to the offer, the working DOSBox picked: the game runs in it, and
  // "dosbox" keeps it in place of whatever it held.
  void PickTheGoodOne(const driver::MessageBoxInfo& offer) {
    ASSERT_TRUE(Answered(offer, IDOK));
    ASSERT_TRUE(Picked(session_, GoodDosBox()));
    // "dosbox" is written before the start.
    ASSERT_EQ(good_.WaitForStandInRecords(1).size(), 1u);
    EXPECT_EQ(session_.Folder().Read("dosbox"), GoodDosBox());
    // The dialog answers all through an add-on play: the play has ended
    // once it takes input again, with the art back.
    ASSERT_TRUE(e2e::WaitForPlayEnd(session_.Dialog()));
    EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
    EXPECT_EQ(session_.Folder().ReadArt(), driver::RestLayout());
  }

  e2e::Session session_;
  driver::TestFolder good_{driver::TestFolder::Options{.stem = "good-", .withStandIns = false}};
};

// ---------------------------------------------------------------------------
// A dosbox.exe that is no program

struct BrokenCase {
  const char* name;
  bool pickedAtTheOffer;  // else found in the game folder
  const char* content;
};

const BrokenCase kBrokenCases[] = {
    {"TextPickedAtTheOffer", true, "DOSBox, honest\r\n"},
    {"EmptyPickedAtTheOffer", true, ""},
    {"TextInTheGameFolder", false, "DOSBox, honest\r\n"},
    {"EmptyInTheGameFolder", false, ""},
};

std::string CaseName(const testing::TestParamInfo<BrokenCase>& c) { return c.param.name; }

class BrokenDosBox : public DosBoxTrouble, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDosBox, IsToldAsDosBoxsWithTheOfferOfAnother) {
  const BrokenCase& c = GetParam();
  driver::TestFolder tools(driver::TestFolder::Options{.stem = "tools-", .withStandIns = false});
  ASSERT_TRUE(tools.Ok());
  const std::string broken =
      c.pickedAtTheOffer ? tools.File("dosbox.exe") : session_.Folder().File("dosbox.exe");
  ASSERT_TRUE(driver::WriteFileBytes(broken, c.content));
  ASSERT_TRUE(e2e::StartedInGameFolder(session_));
  ASSERT_EQ(driver::Click(session_.Dialog(), IDC_MODE_CRYPTIC_SINGLE), driver::Reply::kReturned);

  auto box = PlayToBox(session_);
  if (c.pickedAtTheOffer) {
    ASSERT_TRUE(box);
    ASSERT_TRUE(Holds(box->text, "cannot run DOS programs by itself"));
    ASSERT_TRUE(Answered(*box, IDOK));
    ASSERT_TRUE(Picked(session_, broken));
    box = driver::WaitForMessageBox(session_.Program().Pid());
    EXPECT_EQ(session_.Folder().Read("dosbox"), broken);
  }

  ASSERT_TRUE(box) << "a DOSBox that cannot start told nothing";
  EXPECT_TRUE(Holds(box->text, "Quenthra could not start DOSBox\n" + broken));
  EXPECT_TRUE(Holds(box->text, "choose its dosbox.exe"));
  EXPECT_FALSE(Holds(box->text, "game program"));
  EXPECT_FALSE(Holds(box->text, R"(delete the file "blood")"));
  EXPECT_EQ(box->buttons, kOkCancel);
  EXPECT_EQ(session_.Folder().ReadArt(), driver::RestLayout());
  ASSERT_NO_FATAL_FAILURE(PickTheGoodOne(*box));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDosBox, testing::ValuesIn(kBrokenCases), CaseName);

// ---------------------------------------------------------------------------
// A DOSBox that ends at once with an error

struct ModeCase {
  const char* name;
  int modeButton;
  bool addOn;
};

const ModeCase kModes[] = {
    {"SinglePlayer", IDC_MODE_SINGLE, false},
    {"CrypticSinglePlayer", IDC_MODE_CRYPTIC_SINGLE, true},
};

std::string ModeName(const testing::TestParamInfo<ModeCase>& c) { return c.param.name; }

class FailingDosBox : public DosBoxTrouble, public testing::WithParamInterface<ModeCase> {};

// The stand-in in the game folder, told to end with the status 1: the art
// is back when the player is told, in the add-on modes too.
TEST_P(FailingDosBox, ThatEndsAtOnceWithAnErrorIsTold) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_TRUE(
      CopyFileA(Win32StandIn("dosbox.exe").c_str(), folder.File("dosbox.exe").c_str(), FALSE));
  ASSERT_TRUE(folder.SetStandInExitCode(1));
  ASSERT_TRUE(e2e::StartedInGameFolder(session_));
  ASSERT_EQ(driver::Click(session_.Dialog(), GetParam().modeButton), driver::Reply::kReturned);

  const auto box = PlayToBox(session_);

  ASSERT_TRUE(box) << "a DOSBox that ended with an error told nothing";
  const driver::ArtFiles artWhenTold = folder.ReadArt();
  EXPECT_EQ(folder.StandInRecords().size(), 1u);
  EXPECT_TRUE(Holds(box->text,
                    "with the status 1, which tells of an error:\n" + folder.File("dosbox.exe")));
  EXPECT_EQ(Holds(box->text, "The art files are back"), GetParam().addOn);
  EXPECT_FALSE(Holds(box->text, R"(delete the file "blood")"));
  EXPECT_EQ(box->buttons, kOkCancel);
  EXPECT_EQ(artWhenTold, driver::RestLayout());
  ASSERT_TRUE(Answered(*box, IDCANCEL));
  ASSERT_TRUE(driver::Responsive(session_.Dialog()));
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
  EXPECT_EQ(folder.StandInRecords().size(), 1u);
  EXPECT_FALSE(folder.Exists("dosbox"));
}

INSTANTIATE_TEST_SUITE_P(Modes, FailingDosBox, testing::ValuesIn(kModes), ModeName);

// ---------------------------------------------------------------------------
// A DOSBox chosen before that is gone

using GoneDosBox = DosBoxTrouble;

TEST_F(GoneDosBox, IsSaidToBeGoneAndAnotherPickReplacesIt) {
  driver::TestFolder tools(driver::TestFolder::Options{.stem = "tools-", .withStandIns = false});
  ASSERT_TRUE(tools.Ok());
  const std::string gone = tools.File(R"(DOSBox-0.74\DOSBox.exe)");
  ASSERT_TRUE(session_.Folder().Write("dosbox", gone));
  ASSERT_TRUE(e2e::StartedInGameFolder(session_));

  const auto box = PlayToBox(session_);

  ASSERT_TRUE(box);
  EXPECT_TRUE(Holds(box->text, "The DOSBox chosen before is no longer there:\n" + gone));
  EXPECT_TRUE(Holds(box->text, "cannot run DOS programs by itself"));
  EXPECT_TRUE(Holds(box->text, "found no other DOSBox"));
  EXPECT_EQ(box->buttons, kOkCancel);
  ASSERT_NO_FATAL_FAILURE(PickTheGoodOne(*box));
}

}  // namespace
