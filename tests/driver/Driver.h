// The test driver: what an end-to-end test needs to run quenthra.exe or the
// stand-in game under Wine and steer it from this, another, process.
//
//   TestFolder  a fresh game folder with the stand-ins, art fixtures and the
//               "blood" file; reads back what the stand-ins recorded
//   Program     a started process that is killed if the test leaves it running
//   windows     finding top-level windows, message boxes and file dialogs of a
//               process by polling with a deadline; reading and setting
//               controls; clicks that tell whether they returned; keystrokes
//   registry    entries under HKEY_LOCAL_MACHINE, made and taken away again
//               with the system's reg.exe
//
// Every wait waits for the thing itself (a window there and ready for
// input, a reply, a complete record, a process ended) until one deadline,
// kDefaultTimeout, and never sleeps for a fixed time: under Wine on a
// loaded machine a window takes anything from 0.2 s to well over 20 s to
// appear. Everything is ANSI except where a wide function is needed to read
// another process's data correctly (combo box items).
//
// Some things depend on which window is active or on top, and another
// test's window can take that place at any moment: keystrokes (PressKey,
// TypeText) go to the foreground window, a deactivated thread has no focus
// under Wine (FocusedWindow), and a message box's icon is read from the
// screen. Tests that use them must not run alongside tests that open
// windows: they go into e2e_foreground_tests (tests/e2e/CMakeLists.txt).
#ifndef QUENTHRA_TESTS_DRIVER_DRIVER_H
#define QUENTHRA_TESTS_DRIVER_DRIVER_H

#include <windows.h>

#include <chrono>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace driver {

using Duration = std::chrono::milliseconds;

// How long to wait for something that is expected to happen: a window to
// appear and take input, a dialog to answer, a process to end, a record to
// be written. A hit returns at once and only a miss waits this long, so it
// is set for the slowest machine the tests run on: two cores kept busy by
// other jobs, where the first file dialog of a process has been seen to
// take over 20 s to appear under Wine. Every wait uses this one deadline.
inline constexpr Duration kDefaultTimeout{90'000};
// How long a dialog may take to answer one sent message: the same deadline,
// as a busy thread answers late, not never.
inline constexpr Duration kReplyTimeout = kDefaultTimeout;
// How long a test watches for something that must not happen: a second
// game, a file dialog after Cancel, a click returning while a play holds the
// dialog. Such a watch has nothing to wait for, so it is short; a loaded
// machine can only make it miss a fault, never fail a sound program.
inline constexpr Duration kNothingHappens{2'000};

// Polls `condition` until it holds or `timeout` has passed; true if it held.
// It looks again at once at first and less often the longer it waits, so
// that many tests waiting at once do not keep the Wine server busy.
bool WaitUntil(const std::function<bool()>& condition, Duration timeout = kDefaultTimeout);

// ---------------------------------------------------------------------------
// Files

std::optional<std::string> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, std::string_view content);
// A path as a Windows program sees it: a Unix path ("/work/x", as CMake
// hands build locations over) becomes "Z:\work\x"; others stay as they are.
std::string WindowsPath(std::string_view path);
// The path in double quotes, as the head of a command line.
std::string Quoted(std::string_view path);
// quenthra.exe as built, or QUENTHRA_EXE from the environment if set; empty
// when neither is known.
std::string ProgramUnderTest();

// The system's own words for an error code, as FormatMessage gives them,
// without the line end: what the program under test shows for it.
std::string SystemText(DWORD code);

// A named pipe of the Unix side at `path`, for what Windows has no file
// of: a thing that is listed in a folder and is no plain file. Made by the
// Unix mkfifo and taken away by rm, which Wine runs like any program;
// Wine itself can delete no pipe. Never made on Windows itself.
class UnixPipe {
 public:
  explicit UnixPipe(std::string path);
  ~UnixPipe();
  UnixPipe(const UnixPipe&) = delete;
  UnixPipe& operator=(const UnixPipe&) = delete;

  bool Made() const { return made_; }

 private:
  std::string path_;
  std::string unixPath_;
  bool made_ = false;
};

// The names of the DLLs a program file imports, read from its import table;
// empty for anything that is not a 32-bit program.
std::vector<std::string> ImportedDlls(std::string_view image);

// The six names the art swap deals with, in the order the stand-in records them.
const std::vector<std::string>& ArtNames();

// Art files by name with their content. Each of the four original files has
// its own one-line content, so a test can tell where each one went.
using ArtFiles = std::map<std::string, std::string>;

inline constexpr const char kGameArt007[] = "game art 007";
inline constexpr const char kGameArt015[] = "game art 015";
inline constexpr const char kAddOnArt07[] = "add-on art 07";
inline constexpr const char kAddOnArt15[] = "add-on art 15";

// The game's art under its own names and the add-on's under its own.
ArtFiles RestLayout();
// The add-on's art under the game's names, the game's under the backup names.
ArtFiles SwappedLayout();
// A game folder without the add-on.
ArtFiles BaseOnlyLayout();
ArtFiles Without(ArtFiles files, std::initializer_list<std::string_view> names);

// One start of the stand-in game, as it recorded it.
struct StandInRecord {
  std::string program;  // "blood" or "setup"
  DWORD pid = 0;
  std::string commandLine;  // GetCommandLineA(), verbatim
  std::string argv0;
  std::vector<std::string> arguments;  // as the C run-time split them, without argv0
  std::string currentDirectory;
  ArtFiles art;  // the art files that existed in the current directory
  // What came of the network game a port's stand-in played (standin.net).
  std::string network;
};

// Every complete record in a stand-in's log, wherever it lies: beside a
// stand-in copied into a folder of its own, such as an edition's DOSBOX.
std::vector<StandInRecord> StandInRecordsAt(const std::string& log);

class TestFolder {
 public:
  struct Options {
    std::string parent = R"(C:\qtest)";
    // The folder's name starts with this; a unique number follows, after a
    // blank if the stem ends in one.
    std::string stem = "game-";
    bool withStandIns = true;
  };

  // A folder under C:\qtest with the stand-ins in it.
  TestFolder();
  explicit TestFolder(Options options);
  // Ends any stand-in started from here and removes the folder with all in it.
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // "C:\qtest\Program Files\Blood 1234 1": blanks in two places of the path.
  static Options WithBlanks();

  // False when the folder or the stand-ins could not be made; Error() says why.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // The folder, without a trailing backslash.
  const std::string& Path() const { return path_; }
  std::string File(std::string_view name) const;
  std::string BloodExe() const { return File("blood.exe"); }
  std::string SetupExe() const { return File("setup.exe"); }

  bool Write(std::string_view name, std::string_view content) const;
  std::optional<std::string> Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  bool Remove(std::string_view name) const;

  // Every file in the folder by its name as stored, with its content; the
  // stand-ins and their standin.* files left out.
  std::map<std::string, std::string> Files() const;

  // Writes exactly these art files; other art files are left alone.
  bool WriteArt(const ArtFiles& files) const;
  // Every art file present, with its content.
  ArtFiles ReadArt() const;
  // The game directory file "blood".
  bool WriteGameDirectoryFile(std::string_view content) const;

  // While held, a started stand-in keeps running until ReleaseStandIns().
  bool HoldStandIns() const;
  bool ReleaseStandIns() const;
  bool SetStandInExitCode(int code) const;
  // Every complete record in standin.log, oldest first.
  std::vector<StandInRecord> StandInRecords() const;
  // Waits until there are at least `count` records and returns them all;
  // fewer if the time ran out.
  std::vector<StandInRecord> WaitForStandInRecords(std::size_t count = 1,
                                                   Duration timeout = kDefaultTimeout) const;
  // Releases the stand-ins and kills those started from this folder that do
  // not end by themselves.
  void EndStandIns() const;

 private:
  std::string path_;
  std::string error_;
};

// ---------------------------------------------------------------------------
// Processes

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;

  // CreateProcess with the command line as it is; no command interpreter.
  // An empty currentDirectory means this process's own.
  bool Start(const std::string& commandLine, const std::string& currentDirectory = {});

  bool Started() const { return process_ != nullptr; }
  DWORD Pid() const { return pid_; }
  bool Running() const;
  // The exit code, or nothing if the program still runs after `timeout`.
  std::optional<DWORD> WaitForExit(Duration timeout = kDefaultTimeout);
  void Kill();
  const std::string& Error() const { return error_; }

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  std::string error_;
};

// ---------------------------------------------------------------------------
// The registry

// Which of the registry's views reg.exe works in: its own (that of the
// reg.exe a 32-bit program starts, the 32-bit one), or the one named.
enum class RegistryView { kOwn, k32, k64 };

// Values under HKEY_LOCAL_MACHINE, made the way an installer makes them with
// the system's reg.exe, and taken away again. Every program in the Wine
// prefix sees them while they are there: tests that make entries a program
// under test looks for must run alone.
class MachineEntries {
 public:
  MachineEntries() = default;
  // Takes away whatever RemoveAll has not.
  ~MachineEntries();
  MachineEntries(const MachineEntries&) = delete;
  MachineEntries& operator=(const MachineEntries&) = delete;

  // reg add "HKLM\<key>" /v <value> /t <type> /d <data> /f. Refuses a value
  // that is already there, which it could not put back. False, with Error()
  // saying why, when the entry was not made.
  bool Add(const std::string& key, const std::string& value, const std::string& data,
           const std::string& type = "REG_SZ", RegistryView view = RegistryView::kOwn);
  // Deletes each key made, from the highest one that did not exist before,
  // with everything below it, and each value added to a key that did. True
  // when nothing made is left.
  bool RemoveAll();
  const std::string& Error() const { return error_; }

 private:
  struct Made {
    std::string key;
    std::optional<std::string> value;  // the whole key when none
    RegistryView view;
  };
  std::vector<Made> made_;
  std::string error_;
};

// Whether HKLM\<key>, or the value in it, exists, asked with reg query.
bool MachineKeyExists(const std::string& key, RegistryView view = RegistryView::kOwn);
bool MachineValueExists(const std::string& key, const std::string& value,
                        RegistryView view = RegistryView::kOwn);

// ---------------------------------------------------------------------------
// Windows

std::string ClassName(HWND window);
// A top-level window's caption. It does not send a message, so it also
// works while the window's thread is blocked; for a control use Text().
std::string Caption(HWND window);

std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly = true);
// The first visible top-level window of `pid` of that class and, if given,
// that caption; nullptr if none appeared in time.
HWND WaitForWindow(DWORD pid, std::string_view className,
                   std::optional<std::string_view> caption = std::nullopt,
                   Duration timeout = kDefaultTimeout);
// The same with any condition on the window.
HWND WaitForWindowWhere(DWORD pid, const std::function<bool(HWND)>& accept,
                        Duration timeout = kDefaultTimeout);
// True once the window is destroyed or hidden.
bool WaitForWindowGone(HWND window, Duration timeout = kDefaultTimeout);

enum class IconKind { kNone, kError, kQuestion, kWarning, kInformation, kUnknown };
const char* IconKindName(IconKind kind);

struct MessageBoxInfo {
  HWND window = nullptr;
  std::string caption;
  std::string text;
  IconKind icon = IconKind::kUnknown;
  std::vector<int> buttons;  // ids of the visible buttons: IDOK, IDCANCEL, ...
};

bool IsMessageBox(HWND window);
std::vector<HWND> MessageBoxes(DWORD pid);
// The first message box of `pid` once its thread answers, read; nothing if
// none was there in time.
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, Duration timeout = kDefaultTimeout);
MessageBoxInfo ReadMessageBox(HWND box);
// The visible top-level windows of `pid`, with the text of its message
// boxes: what a test that found the program busy says it was showing.
std::string WhatItShows(DWORD pid);
// Which standard icon the box shows, told from its pixels on the screen
// against the system's own icons drawn here, once the box has painted it.
// The box must be unobscured: an icon another window covers is not read at
// all, and the result is kUnknown at once rather than wrong; so is one that
// shows none of the standard icons within `timeout`.
IconKind ReadMessageBoxIcon(HWND box, Duration timeout = kDefaultTimeout);
// Posts the button's command, as a click would, and returns at once.
bool AnswerMessageBox(HWND box, int buttonId = IDOK);

// The common open and save dialogs.
inline constexpr int kFileTypeCombo = 0x470;
inline constexpr int kFileNameCombo = 0x47C;
inline constexpr int kFileNameEdit = 0x480;

bool IsFileDialog(HWND window);
// The first file dialog of `pid` that is ready for a name: shown and
// enabled, its file name box there and enabled, and its thread answering.
// Under Wine the first file dialog of a process can take tens of seconds to
// appear on a loaded machine, while the shell is loaded for it.
HWND WaitForFileDialog(DWORD pid, Duration timeout = kDefaultTimeout);
std::optional<std::vector<std::string>> FileDialogFilters(HWND dialog);
std::optional<std::string> FileDialogName(HWND dialog);
// Puts the name into the file name box until the box reads it back, so
// that a confirmation that follows confirms exactly that name.
bool SetFileDialogName(HWND dialog, std::string_view name);
// Post OK or Cancel and return at once: what the program does with the
// answer may well open the next dialog.
bool ConfirmFileDialog(HWND dialog);
bool CancelFileDialog(HWND dialog);

// ---------------------------------------------------------------------------
// Controls. Everything that sends a message first checks with WM_NULL that the
// window's thread answers: under Wine a WM_GETTEXT to a blocked thread ignores
// its time-out for about 30 s. Each returns nothing when the thread did not
// answer.

// Whether the window's thread answers within `timeout`. Under Wine a message
// not taken in within its time-out is taken back, so a short time-out tells
// only that the thread did not answer that soon.
bool Responsive(HWND window, Duration timeout = kReplyTimeout);
HWND Control(HWND dialog, int id);
std::optional<std::string> Text(HWND window);
std::optional<std::string> Text(HWND dialog, int id);
bool SetText(HWND window, std::string_view text);
bool SetText(HWND dialog, int id, std::string_view text);
// Sets the text from a thread of its own and returns at once, for a change
// whose handler opens a modal dialog (a warning) before the message returns,
// which the test answers meanwhile. The result says whether the text was
// set, once the handler has returned.
std::future<bool> SetTextMeanwhile(HWND window, std::string text);
std::optional<int> CheckState(HWND dialog, int id);  // BST_UNCHECKED, BST_CHECKED, ...
bool IsEnabled(HWND dialog, int id);
bool IsVisible(HWND dialog, int id);
std::optional<std::size_t> EditLimit(HWND dialog, int id);
std::optional<std::vector<std::string>> ComboItems(HWND combo);
std::optional<std::vector<std::string>> ComboItems(HWND dialog, int id);
std::optional<int> ComboSelection(HWND dialog, int id);  // CB_ERR when none
// The edit box's selection, its first character and the one after its last.
std::optional<std::pair<int, int>> EditSelection(HWND dialog, int id);
// The window with the keyboard focus in the thread that owns `window`. Under
// Wine a thread whose window is not active has none.
HWND FocusedWindow(HWND window);
// The dialog id of the focused control, or 0 if no control of `dialog` has it.
int FocusedControlId(HWND dialog);

// What became of a message sent to a dialog. kTimedOut means the handler did
// not return within the time: it opened a nested modal dialog (a picker, a
// message box) or the thread blocks. The message is handled all the same.
enum class Reply { kReturned, kTimedOut, kFailed };
const char* ReplyName(Reply reply);

// When a click is not expected to return, because it opens a modal dialog
// or starts a play that waits for a held game, pass kModalOpens and then
// wait for that dialog or game: so short a wait can only time out early,
// which a loaded machine makes likelier, never wrongly. A click that is
// expected to return is given the whole kReplyTimeout.
inline constexpr Duration kModalOpens{500};
Reply Click(HWND button, Duration timeout = kReplyTimeout);
Reply Click(HWND dialog, int id, Duration timeout = kReplyTimeout);
Reply SendSysCommand(HWND window, WPARAM command, Duration timeout = kReplyTimeout);
Reply SendCommand(HWND window, int id, Duration timeout = kReplyTimeout);

// ---------------------------------------------------------------------------
// Keystrokes and clicks: real input events through SendInput, as a user would
// make them. Each first brings `window` to the foreground and waits until it
// is there.

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

bool MakeForeground(HWND window, Duration timeout = kDefaultTimeout);
bool PressKey(HWND window, WORD virtualKey, unsigned modifiers = kNoModifier);
// Every character is typed as the key that produces it; characters without a
// key on the current layout are sent as Unicode input.
bool TypeText(HWND window, std::string_view text);
// A left click in the middle of the control, with the real mouse. Without
// bringing it to the foreground first, for a window whose thread is busy.
bool ClickWithMouse(HWND control, bool bringToForeground = true);

}  // namespace driver

#endif
