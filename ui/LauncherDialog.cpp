#include "ui/LauncherDialog.h"

#include <array>
#include <cstddef>
#include <utility>

#include "actions/LaunchActions.h"
#include "actions/StartUp.h"
#include "frame/Application.h"
#include "frame/FileDialog.h"
#include "res/resource.h"
#include "ui/AboutDialog.h"
#include "ui/LaunchSettingsExchange.h"
#include "ui/MinimizedIcon.h"
#include "ui/NetworkDialog.h"

namespace {

using S = LaunchSettings;

constexpr std::size_t kMaxStringResource = 256;

// Posted by the runner when a program that Play left running has ended.
constexpr UINT kProgramEnded = WM_APP + 1;

UINT IconStyle(UserMessage::Icon icon) {
  switch (icon) {
    case UserMessage::Icon::kInformation:
      return MB_ICONINFORMATION;
    case UserMessage::Icon::kWarning:
      return MB_ICONEXCLAMATION;
    case UserMessage::Icon::kStop:
      break;
  }
  return MB_ICONHAND;
}

UINT ButtonStyle(UserMessage::Buttons buttons) {
  switch (buttons) {
    case UserMessage::Buttons::kOkCancel:
      return MB_OKCANCEL;
    case UserMessage::Buttons::kYesNo:
      return MB_YESNO;
    case UserMessage::Buttons::kOk:
      break;
  }
  return MB_OK;
}

}  // namespace

// The window messages first, then one row per control notification, then
// one per engine's item under "Start with", made from the engine table. A
// control without a row changes only itself until the next read.
frame::MessageMap LauncherDialog::GetMessageMap() const {
  static constexpr frame::MessageMapEntry kOwnRows[] = {
      frame::OnSysCommand<&LauncherDialog::OnSysCommand>(),
      frame::OnMessage<WM_PAINT, &LauncherDialog::OnPaint>(),
      frame::OnQuery<WM_QUERYDRAGICON, &LauncherDialog::OnQueryDragIcon>(),
      frame::OnMessage<WM_CLOSE, &LauncherDialog::OnClose>(),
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
      // The window menu about to open fills "Start with".
      frame::OnMessage<WM_INITMENUPOPUP, &LauncherDialog::OnInitMenuPopup>(),
      frame::OnMessage<kProgramEnded, &LauncherDialog::OnProgramEnded>(),
  };
  // Chosen with the keyboard, an item of a submenu of the window menu
  // arrives under Wine as a command rather than a system command.
  static constexpr auto kStartWithRows = []<std::size_t... Row>(std::index_sequence<Row...>) {
    return std::array{frame::OnCommandWithId<static_cast<int>(kEngineRows[Row].command), 0,
                                             &LauncherDialog::OnStartWith>()...};
  }
  (std::make_index_sequence<kEngineCount>{});
  static constexpr auto kMessageMap = frame::JoinedRows(kOwnRows, kStartWithRows);
  return kMessageMap;
}

LauncherDialog::LauncherDialog()
    : Dialog(IDD_MAIN),
      m_hIcon(LoadIconA(frame::Application::ResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME))) {
  m_system.WaitIn(&m_wait);
}

void LauncherDialog::DoDataExchange(frame::DataExchange& dx) {
  ExchangeLaunchSettings(dx, m_settings);
}

BOOL LauncherDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  UpdateData(true);
  const StartUpResult started = StartUp(m_settings, m_engine, *this, m_system.Interfaces());
  if (started.endProgram) {
    // At once: the player has been told, and the dialog is never shown.
    ExitProcess(0);
  }
  OfferAddOn(started.addOnOffered);
  m_system.TellEndsTo(GetSafeHwnd(), kProgramEnded);
  AddStartWithMenu();
  AddAboutItemAndSetIcons();
  if (started.repairReport) {
    Tell(*started.repairReport);
  }
  return TRUE;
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
  // The small one first: under Wine the pair then costs the start-up about
  // 4 ms instead of 6, the big one being cheaper once the small one is set.
  SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageA(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
}

void LauncherDialog::OnSysCommand(unsigned id, std::intptr_t) {
  // The platform keeps the low four bits of system commands for itself.
  const unsigned command = id & 0xFFF0;
  // The system's default ignores a disabled window's close; this one is
  // asked about, and the items Quenthra added wait with everything else.
  if ((command == SC_CLOSE && m_wait.TakeClose()) || (m_wait.Waiting() && command < SC_SIZE)) {
    return;
  }
  if (command == IDM_ABOUTBOX) {
    AboutDialog about;
    about.DoModal();
    return;
  }
  if (const std::optional<Engine> engine = EngineOfCommand(command)) {
    StartWith(*engine);
    return;
  }
  Default();
}

// The engines found, in a submenu of the window menu before the About item,
// the one that starts the game checked, one that cannot play from the game
// folder grayed. The submenu is filled when the window menu first opens:
// looking for the ports reaches along the PATH, and the player may never
// open it.
void LauncherDialog::AddStartWithMenu() {
  HMENU systemMenu = GetSystemMenu(GetSafeHwnd(), FALSE);
  m_hStartWithMenu = systemMenu != nullptr ? CreatePopupMenu() : nullptr;
  if (m_hStartWithMenu == nullptr) {
    return;
  }
  AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(systemMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_hStartWithMenu), "Start &with");
}

// Every menu the dialog opens is the window menu or a submenu of it.
void LauncherDialog::OnInitMenuPopup() {
  if (m_hStartWithMenu != nullptr && m_offered.empty()) {
    m_offered = OfferedEngines(m_settings.m_strGameDirectory, m_system.Interfaces());
    for (const Engine engine : m_offered) {
      const EngineRow& row = EngineRowOf(engine);
      const bool plays = CanPlay(engine, m_settings.m_strGameDirectory, m_system.Interfaces());
      AppendMenuA(m_hStartWithMenu, MF_STRING | (plays ? 0 : MF_GRAYED), row.command, row.menuLabel);
    }
    CheckEngine();
  }
  Default();
}

void LauncherDialog::CheckEngine() {
  if (m_offered.empty()) {
    return;
  }
  const Engine current = m_engine.Current(m_settings.m_strGameDirectory, m_system.Interfaces());
  for (const Engine engine : Engines) {
    CheckMenuItem(m_hStartWithMenu, EngineRowOf(engine).command,
                  MF_BYCOMMAND | (engine == current ? MF_CHECKED : MF_UNCHECKED));
  }
}

void LauncherDialog::StartWith(Engine engine) {
  m_engine.Choose(engine, m_settings, *this, m_system.Interfaces());
  CheckEngine();
}

void LauncherDialog::OnStartWith(unsigned command) {
  if (const std::optional<Engine> engine = EngineOfCommand(command)) {
    StartWith(*engine);
  }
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

// The task bar's close, or one sent by another program. Ended now, the
// dialog would leave the game's art swapped: the wait asks first.
void LauncherDialog::OnClose() {
  if (!m_wait.TakeClose()) {
    Default();
  }
}

// Commands.

void LauncherDialog::ApplyEnableRule(const EnableRule& rule) {
  UpdateData(true);
  GetDlgItem(rule.companion).EnableWindow(m_settings.*rule.flag != 0);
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
  frame::FileDialog dialog(request);
  const bool picked = dialog.DoModal() == IDOK;
  if (picked) {
    m_settings.*rule.target = dialog.GetFileName();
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

// Play and Generate Batch File are one sequence with two ends; a port found
// gone changes the engine, which the menu then shows.
void LauncherDialog::OnPlay() {
  LaunchGame(m_settings, m_engine, m_history, *this, m_system.Interfaces());
  CheckEngine();
}

// Whatever the dialog is doing meanwhile: a DOSBox that crashed under the
// player's game is told of as soon as it has.
void LauncherDialog::OnProgramEnded() { TellEndedLaunches(m_history, *this, m_system.Interfaces()); }

void LauncherDialog::OnGenerateBatchFile() {
  WriteBatchFile(m_settings, m_engine, m_history, *this, m_system.Interfaces());
  CheckEngine();
}

void LauncherDialog::OnClear() {
  ClearLaunchSettings(m_settings);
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

// ActionView.

bool LauncherDialog::Read() { return UpdateData(true); }

void LauncherDialog::Write() { UpdateData(false); }

int LauncherDialog::Show(const UserMessage& message, UINT buttons) const {
  const std::string caption = message.caption.empty() ? m_wait.OwnCaption() : message.caption;
  return MessageBox(message.text, caption, buttons | IconStyle(message.icon));
}

void LauncherDialog::Tell(const UserMessage& message) { Show(message, MB_OK); }

bool LauncherDialog::Ask(const UserMessage& message) {
  const int answer = Show(message, ButtonStyle(message.buttons));
  return answer == IDOK || answer == IDYES;
}

std::optional<std::string> LauncherDialog::PickFile(const FileToPick& file) {
  frame::FileDialogRequest request =
      file.kind == FileToPick::Kind::kExisting
          ? frame::FileDialogRequest::ExistingFile(file.filter)
          : frame::FileDialogRequest::FileToWrite(file.filter, file.defaultExtension);
  request.initialFolder = file.initialFolder;
  frame::FileDialog dialog(std::move(request));
  if (dialog.DoModal() != IDOK) {
    return std::nullopt;
  }
  return dialog.GetPathName();
}

std::optional<NetworkAnswers> LauncherDialog::AskNetworkGame(const NetworkQuestion& question,
                                                             const NetworkAnswers& offered) {
  NetworkDialog dialog(question, offered);
  if (dialog.DoModal() != IDOK) {
    return std::nullopt;
  }
  return dialog.Answers();
}

// Each Play asks; the buttons are touched only when the answer changes:
// the start-up would otherwise pay for enabling what the template has
// enabled.
void LauncherDialog::OfferAddOn(bool offered) {
  if (offered == m_bAddOnOffered) {
    return;
  }
  m_bAddOnOffered = offered;
  GetDlgItem(IDC_MODE_CRYPTIC_SINGLE).EnableWindow(offered);
  GetDlgItem(IDC_MODE_CRYPTIC_MULTI).EnableWindow(offered);
}

void LauncherDialog::ArtBack() { m_wait.ArtBack(); }

void LauncherDialog::EndProgram() { m_wait.EndProgram(); }
