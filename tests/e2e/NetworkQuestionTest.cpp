// The network game's question through the real dialogs, where a DOSBox
// beside the game (the Win32 stand-in, recording the line it was handed)
// runs a network mode: what the dialog shows and takes as the player
// chooses, the answers on DOSBox's line and kept for the next time, every
// answer it refuses, and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"
#include "tests/e2e/DosStandIns.h"
#include "tests/e2e/GameWait.h"
#include "tests/e2e/MultiPlayerInDosBox.h"
#include "tests/e2e/NetworkDialog.h"
#include "tests/e2e/Session.h"

namespace {

using e2e::Holds;
using e2e::LastConfiguration;
using e2e::NetworkChoice;

using NetworkQuestion = e2e::MultiPlayerInDosBox;

// Offered the defaults the first time: hosting over IPX on DOSBox's port,
// the address to join unwanted; the fields follow the player's choice, and
// the question is modal over the main dialog.
TEST_F(NetworkQuestion, ShowsItsFieldsAsThePlayerChooses) {
  const HWND question = Ask();
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(IsWindowEnabled(dialog_));
  const std::pair<int, const char*> kLabels[] = {{IDC_NETWORK_HOST, "&Host a game"},
                                                 {IDC_NETWORK_JOIN, "&Join a game"},
                                                 {IDC_NETWORK_IPX, "IPX &network"},
                                                 {IDC_NETWORK_CABLE, "Null-modem &cable"},
                                                 {IDOK, "OK"},
                                                 {IDCANCEL, "Cancel"}};
  for (const auto& [id, label] : kLabels) {
    EXPECT_EQ(driver::Text(question, id), label) << id;
  }
  EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_HOST), BST_CHECKED);
  EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_IPX), BST_CHECKED);
  EXPECT_EQ(driver::Text(question, IDC_NETWORK_ADDRESS), "");
  EXPECT_EQ(driver::Text(question, IDC_NETWORK_PORT), "");
  // DOSBox asks how the computers are joined; how many play is its game's
  // own question.
  EXPECT_FALSE(driver::IsVisible(question, IDC_NETWORK_PLAYERS));
  EXPECT_FALSE(driver::IsVisible(question, IDC_NETWORK_PLAYERS_LABEL));
  EXPECT_TRUE(driver::IsVisible(question, IDC_NETWORK_CABLE));

  struct Step {
    int click;
    bool addressWanted;
    const char* defaultPort;
  };
  const Step kSteps[] = {{IDC_NETWORK_HOST, false, "(default 213, UDP)"},
                         {IDC_NETWORK_JOIN, true, "(default 213, UDP)"},
                         {IDC_NETWORK_CABLE, true, "(default 23, TCP)"},
                         {IDC_NETWORK_HOST, false, "(default 23, TCP)"},
                         {IDC_NETWORK_IPX, false, "(default 213, UDP)"}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.click);
    ASSERT_EQ(driver::Click(question, step.click), driver::Reply::kReturned);
    EXPECT_EQ(driver::IsEnabled(question, IDC_NETWORK_ADDRESS), step.addressWanted);
    EXPECT_EQ(driver::Text(question, IDC_NETWORK_DEFAULT_PORT), step.defaultPort);
  }

  ASSERT_TRUE(e2e::Close(question, IDCANCEL));
  ASSERT_TRUE(driver::Responsive(dialog_));
  EXPECT_TRUE(IsWindowEnabled(dialog_));
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
}

// The answers reach DOSBox, whose settings name the host and the port, and
// are offered again: at the next play, and by the next Quenthra.
TEST_F(NetworkQuestion, TheAnswersArePlayedByAndOfferedAgain) {
  driver::TestFolder& folder = session_.Folder();
  const NetworkChoice cable{IDC_NETWORK_JOIN, "127.0.0.1", "2300", IDC_NETWORK_CABLE};
  ASSERT_TRUE(e2e::ClickAndAnswer(session_, IDC_PLAY, cable));

  const auto records = folder.WaitForStandInRecords(1);
  ASSERT_EQ(records.size(), 1u);
  const std::vector<std::string>& arguments = records[0].arguments;
  // The cable is connected by the settings as DOSBox starts: nothing for
  // ipxnet to do.
  EXPECT_TRUE(std::none_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
    return argument.find("ipxnet") != std::string::npos;
  }));
  const std::string settings = LastConfiguration(arguments);
  EXPECT_TRUE(Holds(driver::ReadFileBytes(settings).value_or(""),
                    "\r\n[serial]\r\nserial1=nullmodem server:127.0.0.1 port:2300\r\n"));
  EXPECT_EQ(folder.Read("network"),
            "role=join\r\naddress=127.0.0.1\r\nport=2300\r\nplayers=2\r\nlink=cable\r\n");
  ASSERT_TRUE(e2e::WaitForPlayEnd(dialog_));
  EXPECT_EQ(driver::Text(dialog_, IDC_COMMAND_LINE), session_.GameDirectory() + "setup.exe");

  const auto offersTheCable = [](HWND question) {
    EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_JOIN), BST_CHECKED);
    EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_HOST), BST_UNCHECKED);
    EXPECT_EQ(driver::Text(question, IDC_NETWORK_ADDRESS), "127.0.0.1");
    EXPECT_TRUE(driver::IsEnabled(question, IDC_NETWORK_ADDRESS));
    EXPECT_EQ(driver::Text(question, IDC_NETWORK_PORT), "2300");
    EXPECT_EQ(driver::CheckState(question, IDC_NETWORK_CABLE), BST_CHECKED);
    EXPECT_EQ(driver::Text(question, IDC_NETWORK_DEFAULT_PORT), "(default 23, TCP)");
  };
  HWND question = Ask();
  ASSERT_NE(question, nullptr);
  offersTheCable(question);
  ASSERT_TRUE(e2e::Close(question, IDCANCEL));

  ASSERT_EQ(driver::Click(dialog_, IDC_EXIT), driver::Reply::kReturned);
  ASSERT_TRUE(session_.Program().WaitForExit().has_value());
  ASSERT_TRUE(session_.Start());
  dialog_ = session_.WaitForMainDialog();
  ASSERT_NE(dialog_, nullptr);
  ASSERT_EQ(driver::Click(dialog_, IDC_MODE_CRYPTIC_MULTI), driver::Reply::kReturned);
  question = Ask(IDC_GENERATE_BATCH);
  ASSERT_NE(question, nullptr);
  offersTheCable(question);
  ASSERT_TRUE(e2e::Close(question, IDCANCEL));
  EXPECT_EQ(driver::WaitForFileDialog(session_.Program().Pid(), driver::kNothingHappens), nullptr);
}

struct RefusalCase {
  const char* name;
  NetworkChoice choice;
  int field;
  const char* says;
};

const RefusalCase kRefusals[] = {
    {"NoAddress",
     {IDC_NETWORK_JOIN, "", "", IDC_NETWORK_IPX},
     IDC_NETWORK_ADDRESS,
     "The address is empty."},
    {"OnlyBlanks",
     {IDC_NETWORK_JOIN, "   ", "", IDC_NETWORK_CABLE},
     IDC_NETWORK_ADDRESS,
     "The address is empty."},
    {"ABlank",
     {IDC_NETWORK_JOIN, "192.168.1.20 x", "", IDC_NETWORK_IPX},
     IDC_NETWORK_ADDRESS,
     "The address holds a blank."},
    {"AQuote",
     {IDC_NETWORK_JOIN, "host\"name", "", IDC_NETWORK_IPX},
     IDC_NETWORK_ADDRESS,
     "The address holds a quote."},
    {"ALeadingDash",
     {IDC_NETWORK_JOIN, "-host", "", IDC_NETWORK_IPX},
     IDC_NETWORK_ADDRESS,
     "The address begins with -."},
    {"ALeadingSlash",
     {IDC_NETWORK_JOIN, "/host", "", IDC_NETWORK_CABLE},
     IDC_NETWORK_ADDRESS,
     "The address begins with /."},
    {"ARedirection",
     {IDC_NETWORK_JOIN, "host>x", "", IDC_NETWORK_IPX},
     IDC_NETWORK_ADDRESS,
     "The address holds the character >."},
    {"TooLong",
     {IDC_NETWORK_JOIN, std::string(128, 'a'), "", IDC_NETWORK_IPX},
     IDC_NETWORK_ADDRESS,
     "The address is 128 characters long."},
    {"PortZero",
     {IDC_NETWORK_HOST, "", "0", IDC_NETWORK_IPX},
     IDC_NETWORK_PORT,
     "The port \"0\" is not a number from 1 to 65535."},
    {"PortTooHigh",
     {IDC_NETWORK_JOIN, "127.0.0.1", "65536", IDC_NETWORK_CABLE},
     IDC_NETWORK_PORT,
     "The port \"65536\" is not a number from 1 to 65535."},
    {"PortNoNumber",
     {IDC_NETWORK_HOST, "", "ipx", IDC_NETWORK_IPX},
     IDC_NETWORK_PORT,
     "The port \"ipx\" is not a number from 1 to 65535."},
};

// Each refusal in a box of the question's own, naming the field and what
// it may hold; the question stays open with the field's text selected, and
// takes the next answers. Nothing starts, nothing is kept.
TEST_F(NetworkQuestion, EveryRefusalNamesTheFieldAndKeepsTheQuestionOpen) {
  const HWND question = Ask();
  ASSERT_NE(question, nullptr);
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(e2e::Fill(question, c.choice));
    driver::Click(question, IDOK, driver::kModalOpens);
    const std::optional<driver::MessageBoxInfo> box =
        driver::WaitForMessageBox(session_.Program().Pid());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, e2e::kNetworkCaption);
    EXPECT_TRUE(box->text.starts_with(std::string(c.says) + "\n\n")) << box->text;
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    ASSERT_TRUE(driver::AnswerMessageBox(box->window));
    ASSERT_TRUE(driver::WaitForWindowGone(box->window));
    ASSERT_TRUE(driver::Responsive(question));
    EXPECT_TRUE(IsWindowVisible(question));
    const std::string text = driver::Text(question, c.field).value_or("");
    EXPECT_EQ(driver::EditSelection(question, c.field),
              (std::pair<int, int>{0, static_cast<int>(text.size())}));
  }
  ASSERT_TRUE(e2e::Close(question, IDCANCEL));
  EXPECT_TRUE(session_.Folder().StandInRecords().empty());
  EXPECT_FALSE(session_.Folder().Exists("network"));
}

// An add-on network game cancelled at the question, from Play and from
// Generate Batch File: nothing started, written or renamed, and no file
// name asked for.
TEST_F(NetworkQuestion, CancelStartsWritesAndRenamesNothing) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_EQ(driver::Click(dialog_, IDC_MODE_CRYPTIC_MULTI), driver::Reply::kReturned);
  const auto before = folder.Files();
  for (const int button : {IDC_PLAY, IDC_GENERATE_BATCH}) {
    SCOPED_TRACE(button);
    const HWND question = Ask(button);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(e2e::Fill(question, {IDC_NETWORK_JOIN, "127.0.0.1", "", IDC_NETWORK_CABLE}));
    ASSERT_TRUE(e2e::Close(question, IDCANCEL));
    ASSERT_TRUE(driver::Responsive(dialog_));
  }
  EXPECT_EQ(driver::WaitForFileDialog(session_.Program().Pid(), driver::kNothingHappens), nullptr);
  EXPECT_TRUE(driver::MessageBoxes(session_.Program().Pid()).empty());
  EXPECT_TRUE(folder.StandInRecords().empty());
  EXPECT_EQ(folder.Files(), before);
  EXPECT_EQ(folder.ReadArt(), driver::RestLayout());
}

// The batch file joins as Play would, run by the command interpreter.
TEST_F(NetworkQuestion, TheBatchFileJoinsAsPlayWould) {
  driver::TestFolder& folder = session_.Folder();
  ASSERT_TRUE(e2e::ClickAndAnswer(session_, IDC_GENERATE_BATCH,
                                  {IDC_NETWORK_JOIN, "192.168.1.20", "21300", IDC_NETWORK_IPX}));
  ASSERT_TRUE(session_.AnswerFileDialog(folder.File("join.bat")));
  ASSERT_TRUE(driver::WaitUntil([&] { return folder.Exists("join.bat"); }));

  driver::Program batch;
  ASSERT_TRUE(batch.Start("cmd.exe /c join.bat", folder.Path()));
  ASSERT_TRUE(batch.WaitForExit().has_value());

  const auto records = folder.StandInRecords();
  ASSERT_EQ(records.size(), 1u);
  const std::vector<std::string>& arguments = records[0].arguments;
  const auto game = std::find(arguments.begin(), arguments.end(), "SETUP.EXE");
  ASSERT_NE(game, arguments.end());
  ASSERT_GE(game - arguments.begin(), 2);
  EXPECT_EQ(*(game - 2), "ipxnet connect 192.168.1.20 21300");
  EXPECT_TRUE(Holds(driver::ReadFileBytes(LastConfiguration(arguments)).value_or(""),
                    "\r\n[ipx]\r\nipx=true\r\n"));
}

}  // namespace
