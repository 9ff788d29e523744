#include "ui/LauncherDialog.h"

#include "core/ArtSwap.h"
#include "core/DosBox.h"
#include "core/DosLaunch.h"
#include "core/DosLimits.h"
#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchReport.h"
#include "core/ProgramKind.h"
#include "files/BatchFileWriter.h"
#include "files/DosBoxFile.h"
#include "files/GameDirectoryFile.h"
#include "frame/Application.h"
#include "frame/FileDialog.h"
#include "platform/Win32ProgramHead.h"
#include "res/resource.h"
#include "ui/AboutDialog.h"
#include "ui/LaunchSettingsExchange.h"
#include "ui/MinimizedIcon.h"

namespace {

using S = LaunchSettings;

constexpr std::size_t kMaxStringResource = 256;

// Clicks and key strokes made while the dialog waited for a game were meant
// for a window that looked dead; handled now, they would start the game
// again. Everything else queued (paints, timers, sent messages) still runs.
void DiscardQueuedInput() {
  MSG message{};
  for (const auto& [first, last] : {std::pair<UINT, UINT>{WM_KEYFIRST, WM_KEYLAST},
                                    {WM_MOUSEFIRST, WM_MOUSELAST},
                                    {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}}) {
    while (PeekMessageA(&message, nullptr, first, last, PM_REMOVE)) {
    }
  }
}

bool IsDosProgram(const std::string& program) {
  const std::optional<ProgramHead> head = ReadProgramHead(program);
  return head && ClassifyProgram(*head) == ProgramKind::kDos;
}

UINT IconStyle(UserMessage::Icon icon) {
  return icon == UserMessage::Icon::kStop ? MB_ICONHAND : MB_ICONEXCLAMATION;
}

}  // namespace

// The window messages first, then one row per control notification. A
// control without a row changes only itself until the next read.
const frame::MessageMapEntry LauncherDialog::kMessageMap[] = {
    frame::OnSysCommand<&LauncherDialog::OnSysCommand>(),
    frame::OnMessage<WM_PAINT, &LauncherDialog::OnPaint>(),
    frame::OnQuery<WM_QUERYDRAGICON, &LauncherDialog::OnQueryDragIcon>(),
    frame::OnCommand<IDC_PICK_MAP, BN_CLICKED, &LauncherDialog::OnPickMap>(),
    frame::OnCommand<IDC_EXIT, BN_CLICKED, &LauncherDialog::OnExit>(),
    frame::OnCommand<IDC_PLAY, BN_CLICKED, &LauncherDialog::OnPlay>(),
    frame::OnCommand<IDC_CLEAR, BN_CLICKED, &LauncherDialog::OnClear>(),
    frame::OnCommand<IDC_COMMAND_LINE, EN_CHANGE, &LauncherDialog::OnCommandLineChange>(),
    frame::OnCommand<IDC_NO_MONSTERS, BN_CLICKED, &LauncherDialog::OnNoMonsters>(),
    frame::OnCommand<IDC_LOAD_ART, BN_CLICKED, &LauncherDialog::OnLoadArt>(),
    frame::OnCommand<IDC_CUSTOM_ART, BN_CLICKED, &LauncherDialog::OnToggleCustomArt>(),
    frame::OnCommand<IDC_CUSTOM_SOUND, BN_CLICKED, &LauncherDialog::OnToggleCustomSound>(),
    frame::OnCommand<IDC_CUSTOM_RESOURCE, BN_CLICKED, &LauncherDialog::OnToggleCustomResource>(),
    frame::OnCommand<IDC_CUSTOM_INI, BN_CLICKED, &LauncherDialog::OnToggleCustomIni>(),
    frame::OnCommand<IDC_LOAD_SOUNDS, BN_CLICKED, &LauncherDialog::OnLoadSounds>(),
    frame::OnCommand<IDC_LOAD_RESOURCE, BN_CLICKED, &LauncherDialog::OnLoadResource>(),
    frame::OnCommand<IDC_LOAD_INI, BN_CLICKED, &LauncherDialog::OnLoadIni>(),
    frame::OnCommand<IDC_CUSTOM_MAP, BN_CLICKED, &LauncherDialog::OnToggleCustomMap>(),
    frame::OnCommand<IDC_BUILT_IN_MAP_TITLE, CBN_SELCHANGE,
                     &LauncherDialog::OnBuiltInMapSelChange>(),
    frame::OnCommand<IDC_GENERATE_BATCH, BN_CLICKED, &LauncherDialog::OnGenerateBatchFile>(),
    frame::OnCommand<IDC_BUILT_IN_MAP, BN_CLICKED, &LauncherDialog::OnToggleBuiltInMap>(),
    frame::OnCommand<IDC_PLAYBACK, BN_CLICKED, &LauncherDialog::OnTogglePlayback>(),
    frame::OnCommand<IDC_LOAD_DEMO, BN_CLICKED, &LauncherDialog::OnLoadDemo>(),
    frame::OnCommand<IDC_SKILL_1, BN_CLICKED, &LauncherDialog::OnSkillOrNameChange>(),
    frame::OnCommand<IDC_SKILL_2, BN_CLICKED, &LauncherDialog::OnSkillOrNameChange>(),
    frame::OnCommand<IDC_SKILL_3, BN_CLICKED, &LauncherDialog::OnSkillOrNameChange>(),
    frame::OnCommand<IDC_SKILL_4, BN_CLICKED, &LauncherDialog::OnSkillOrNameChange>(),
    frame::OnCommand<IDC_SKILL_0, BN_CLICKED, &LauncherDialog::OnSkillOrNameChange>(),
    frame::OnCommand<IDC_PLAYER_NAME, EN_CHANGE, &LauncherDialog::OnSkillOrNameChange>(),
};

LauncherDialog::LauncherDialog()
    : Dialog(IDD_MAIN),
      m_hIcon(LoadIconA(frame::Application::ResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))) {}

frame::MessageMap LauncherDialog::GetMessageMap() const { return kMessageMap; }

void LauncherDialog::DoDataExchange(frame::DataExchange& dx) {
  ExchangeLaunchSettings(dx, settings_);
}

BOOL LauncherDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  UpdateData(true);
  const std::optional<LocateResult> located = LoadGameDirectory(settings_, *this, fileStore_);
  if (located && located->outcome == LocateResult::Outcome::kRefused) {
    // At once: the user has been told, and the dialog is never shown.
    ExitProcess(0);
  }
  // A game that was still running when Quenthra was ended from outside
  // leaves the add-on's art under the game's names; put it back before the
  // probe looks for it. Not while another Quenthra here waits on its add-on
  // game: that art is in use. The probe then finds the add-on's file gone
  // and offers the base modes only.
  std::vector<RenameFailure> repairFailures;
  if (folderLock_.TryHold()) {
    repairFailures = RepairInterruptedSwap(fileSystem_);
    folderLock_.Release();
  }
  if (!ProbeAddOn()) {
    GetDlgItem(IDC_MODE_CRYPTIC_SINGLE).EnableWindow(false);
    GetDlgItem(IDC_MODE_CRYPTIC_MULTI).EnableWindow(false);
  }
  AddAboutItemAndSetIcons();
  if (const std::optional<UserMessage> message = DescribeRepair(repairFailures)) {
    Tell(*message);
  }
  return TRUE;
}

std::string LauncherDialog::Caption() const {
  char caption[kMaxStringResource] = {};
  GetWindowTextA(GetSafeHwnd(), caption, static_cast<int>(sizeof caption));
  return caption;
}

void LauncherDialog::Tell(const UserMessage& message) const {
  MessageBox(message.text, Caption(), MB_OK | IconStyle(message.icon));
}

bool LauncherDialog::Ask(const UserMessage& message) const {
  return MessageBox(message.text, Caption(), MB_OKCANCEL | IconStyle(message.icon)) == IDOK;
}

// Window furniture.

void LauncherDialog::AddAboutItemAndSetIcons() {
  if (HMENU systemMenu = GetSystemMenu(GetSafeHwnd(), FALSE)) {
    char about[kMaxStringResource] = {};
    if (LoadStringA(frame::Application::ResourceHandle(), IDS_ABOUTBOX, about,
                    static_cast<int>(sizeof about)) > 0) {
      AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, about);
    }
  }
  SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
}

void LauncherDialog::OnSysCommand(unsigned id, std::intptr_t) {
  // The platform keeps the low four bits of system commands for itself.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    AboutDialog about;
    about.DoModal();
    return;
  }
  Default();
}

void LauncherDialog::OnPaint() {
  if (!IsIconic(GetSafeHwnd())) {
    Default();
    return;
  }
  PAINTSTRUCT paint{};
  HDC context = BeginPaint(GetSafeHwnd(), &paint);
  SendMessageA(GetSafeHwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(context), 0);
  RECT client{};
  GetClientRect(GetSafeHwnd(), &client);
  const IconOrigin origin =
      MinimizedIconOrigin(client.right - client.left, client.bottom - client.top,
                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  DrawIcon(context, origin.x, origin.y, m_hIcon);
  EndPaint(GetSafeHwnd(), &paint);
}

HICON LauncherDialog::OnQueryDragIcon() { return m_hIcon; }

// Commands.

void LauncherDialog::ApplyEnableRule(const EnableRule& rule) {
  UpdateData(true);
  GetDlgItem(rule.companion).EnableWindow(settings_.*rule.flag != 0);
  UpdateData(false);
}

void LauncherDialog::RunPicker(const PickerRule& rule) {
  // No read first: the write that follows puts back any tick made since the
  // last read. The name need not exist yet: the game is told of a demo or
  // an INI file it may create.
  frame::FileDialogRequest request;
  request.kind = frame::FileDialogRequest::Kind::kOpen;
  request.filter = rule.filter;
  request.hideReadOnly = true;
  const std::optional<frame::PickedFile> picked = RunFileDialog(request);
  if (picked) {
    settings_.*rule.target = picked->name;
  }
  if (picked || rule.writeAfterCancel) {
    UpdateData(false);
  }
}

void LauncherDialog::OnPickMap() {
  RunPicker({"Maps (*.MAP)|*.MAP|All Files (*.*)|*.*||", &S::m_strMapFile, false});
}

void LauncherDialog::OnLoadArt() {
  RunPicker(
      {"Art files (*.art)|*.ART|Cryptic Passage Art files (*.ar_)|*.AR_|"
       "All Files (*.*)|*.*||",
       &S::m_strArtFile, true});
}

void LauncherDialog::OnLoadSounds() {
  RunPicker({"Sound Resource files (*.rff)|*.RFF|All Files (*.*)|*.*||", &S::m_strSoundFile, true});
}

void LauncherDialog::OnLoadResource() {
  RunPicker({"Resource files (*.rff)|*.RFF|All Files (*.*)|*.*||", &S::m_strResourceFile, true});
}

void LauncherDialog::OnLoadIni() {
  RunPicker({"Ini files (*.ini)|*.INI|All Files (*.*)|*.*||", &S::m_strIniFile, true});
}

void LauncherDialog::OnLoadDemo() {
  RunPicker({"Demos (*.dem)|*.dem|All Files (*.*)|*.*||", &S::m_strDemoFile, false});
}

void LauncherDialog::OnToggleCustomArt() { ApplyEnableRule({&S::m_bCustomArt, IDC_LOAD_ART}); }

void LauncherDialog::OnToggleCustomSound() {
  ApplyEnableRule({&S::m_bCustomSound, IDC_LOAD_SOUNDS});
}

void LauncherDialog::OnToggleCustomResource() {
  ApplyEnableRule({&S::m_bCustomResource, IDC_LOAD_RESOURCE});
}

void LauncherDialog::OnToggleCustomIni() { ApplyEnableRule({&S::m_bCustomIni, IDC_LOAD_INI}); }

void LauncherDialog::OnToggleCustomMap() { ApplyEnableRule({&S::m_bCustomMap, IDC_PICK_MAP}); }

void LauncherDialog::OnToggleBuiltInMap() {
  ApplyEnableRule({&S::m_bBuiltInMap, IDC_BUILT_IN_MAP_TITLE});
}

void LauncherDialog::OnTogglePlayback() { ApplyEnableRule({&S::m_bPlayback, IDC_LOAD_DEMO}); }

void LauncherDialog::OnExit() { OnOK(); }

void LauncherDialog::OnPlay() {
  // A refused read has already said what is wrong; a play from the fields
  // read until then would not be the one on screen.
  if (!UpdateData(true)) {
    return;
  }
  const LaunchSettings asRead = settings_;
  const LaunchPlan plan = PreparePlay(settings_);
  UpdateData(false);

  const std::optional<GameStart> start = ChooseStart(plan, asRead);
  if (!start) {
    return;
  }
  LaunchOutcome outcome = Play(plan, start->start);
  if (start->dos && !start->throughDosBox && DosRunnerMissing(outcome)) {
    // The art is back by now; with DOSBox chosen the play goes on through it.
    const std::optional<std::string> dosBox = AskForDosBox(plan, true);
    if (!dosBox) {
      return;
    }
    const std::optional<ProgramStart> again = StartThroughDosBox(plan, *dosBox);
    if (!again) {
      return;
    }
    outcome = Play(plan, *again);
  }
  if (const std::optional<UserMessage> message = DescribeLaunch(plan, outcome, CurrentFolder())) {
    Tell(*message);
  }
}

LaunchOutcome LauncherDialog::Play(const LaunchPlan& plan, const ProgramStart& start) {
  const LaunchOutcome outcome = LaunchGame(plan, start, programRunner_, fileSystem_, folderLock_);
  settings_.m_strCommandLine = plan.commandLine;
  UpdateData(false);
  // After the write: looking into the queue also answers the messages that
  // other programs sent meanwhile, and they should see the play's end.
  if (plan.waitForGame) {
    DiscardQueuedInput();
  }
  return outcome;
}

std::optional<LauncherDialog::GameStart> LauncherDialog::ChooseStart(const LaunchPlan& plan,
                                                                     const LaunchSettings& asRead) {
  // A program that cannot be read is started all the same: the system then
  // says why it cannot be, in its own words.
  if (!IsDosProgram(plan.program)) {
    return GameStart{DirectStart(plan), false, false};
  }
  if (!AcceptDosLimits(plan, asRead, false)) {
    return std::nullopt;
  }
  std::optional<FoundDosBox> found =
      FindDosBox(Win32DosBoxPlaces(ReadDosBoxFile(), plan.gameFolder), fileQuery_);
  std::optional<std::string> dosBox;
  if (found) {
    dosBox = found->path;
  } else if (!SystemRunsDosPrograms()) {
    // Settled before anything is renamed: Cancel leaves the folder alone.
    dosBox = AskForDosBox(plan, false);
    if (!dosBox) {
      return std::nullopt;
    }
  }
  if (!dosBox) {
    return GameStart{DirectDosStart(plan), true, false};
  }
  const std::optional<ProgramStart> start = StartThroughDosBox(plan, *dosBox);
  if (!start) {
    return std::nullopt;
  }
  return GameStart{*start, true, true};
}

std::optional<ProgramStart> LauncherDialog::StartThroughDosBox(const LaunchPlan& plan,
                                                               const std::string& dosBox) {
  const DosBoxStart start =
      StartInDosBox(plan, dosBox, FindGameConfiguration(plan.gameFolder, dosBox, fileQuery_));
  if (!start.start) {
    Tell(DescribeDosBoxRefusal(*start.refusal));
  }
  return start.start;
}

bool LauncherDialog::AcceptDosLimits(const LaunchPlan& plan, const LaunchSettings& asRead,
                                     bool forBatchFile) {
  const std::vector<PickedName> picked = PickedNames(asRead);
  const std::vector<std::string> problems = DosLimitProblems(plan.arguments, picked);
  return problems.empty() || Ask(DescribeDosLimits(problems, forBatchFile));
}

std::optional<std::string> LauncherDialog::AskForDosBox(const LaunchPlan& plan, bool failedStart) {
  if (!Ask(DescribeDosBoxNeeded(plan, failedStart))) {
    return std::nullopt;
  }
  const std::optional<frame::PickedFile> picked =
      RunFileDialog(frame::FileDialogRequest::ExistingFile(
          "DOSBox (dosbox.exe)|dosbox.exe;dosbox-x.exe|Programs (*.exe)|*.exe||"));
  if (!picked) {
    return std::nullopt;
  }
  const OsStatus stored = WriteDosBoxFile(fileStore_, picked->path);
  if (!stored.Ok()) {
    Tell(DescribeDosBoxNotKept(*stored.error));
  }
  return picked->path;
}

void LauncherDialog::OnGenerateBatchFile() {
  // The user has been told of a failure; nothing else is to be done here.
  // A DOS game's limits are warned of before the file is named.
  WriteBatchFile(settings_, *this, *this, fileStore_,
                 [this](const LaunchPlan& plan, const LaunchSettings& asRead) {
                   return !IsDosProgram(plan.program) || AcceptDosLimits(plan, asRead, true);
                 });
}

void LauncherDialog::OnClear() {
  ClearLaunchSettings(settings_);
  for (const int id : {IDC_LOAD_RESOURCE, IDC_LOAD_SOUNDS, IDC_LOAD_ART, IDC_LOAD_INI, IDC_PICK_MAP,
                       IDC_BUILT_IN_MAP_TITLE}) {
    GetDlgItem(id).EnableWindow(false);
  }
  UpdateData(false);
}

// The command box shows what was composed and takes no lasting input: any
// edit is put straight back.
void LauncherDialog::OnCommandLineChange() { UpdateData(false); }

void LauncherDialog::OnNoMonsters() { UpdateData(true); }

void LauncherDialog::OnSkillOrNameChange() { UpdateData(true); }

// The chosen title stays in the combo box until the next read takes it in.
void LauncherDialog::OnBuiltInMapSelChange() {}

// SettingsView.

bool LauncherDialog::Read() { return UpdateData(true); }

void LauncherDialog::Write() { UpdateData(false); }

// GameFilesUi.

void LauncherDialog::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageIcon icon) {
  MessageBox(text, caption,
             MB_OK | (icon == MessageIcon::Information ? MB_ICONINFORMATION : MB_ICONHAND));
}

std::optional<frame::PickedFile> LauncherDialog::RunFileDialog(
    const frame::FileDialogRequest& request) {
  frame::FileDialog dialog(request);
  if (dialog.DoModal() != IDOK) {
    return std::nullopt;
  }
  return frame::PickedFile{dialog.GetPathName(), dialog.GetFileName()};
}

void LauncherDialog::Warn(const std::string& text) { Tell({UserMessage::Icon::kWarning, text}); }
