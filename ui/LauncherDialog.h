// LauncherDialog: the main dialog, the window in which all of Quenthra's
// work is done. It holds the user's choices (LaunchSettings), binds them to
// its controls and answers its controls through the message map. It owns
// Play's sequence (read, plan, write, run, write); the game files see it
// only as a SettingsView and a GameFilesUi.
#ifndef QUENTHRA_UI_LAUNCHERDIALOG_H
#define QUENTHRA_UI_LAUNCHERDIALOG_H

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/GameLauncher.h"
#include "core/LaunchPlan.h"
#include "core/LaunchReport.h"
#include "core/LaunchSettings.h"
#include "files/GameFilesUi.h"
#include "files/SettingsView.h"
#include "frame/Dialog.h"
#include "platform/Win32DosBoxPlaces.h"
#include "platform/Win32FileStore.h"
#include "platform/Win32System.h"

class LauncherDialog final : public frame::Dialog, private SettingsView, private GameFilesUi {
 public:
  LauncherDialog();

 protected:
  frame::MessageMap GetMessageMap() const override;
  void DoDataExchange(frame::DataExchange& dx) override;
  BOOL OnInitDialog() override;

 private:
  struct EnableRule {
    std::int32_t LaunchSettings::*flag;
    int companion;
  };
  struct PickerRule {
    const char* filter;
    std::string LaunchSettings::*target;
    bool writeAfterCancel;
  };
  static const frame::MessageMapEntry kMessageMap[];

  // Window furniture.
  void AddAboutItemAndSetIcons();
  void OnSysCommand(unsigned id, std::intptr_t lParam);
  void OnPaint();
  HICON OnQueryDragIcon();

  // Commands.
  void OnPickMap();
  void OnExit();
  void OnPlay();
  void OnClear();
  void OnCommandLineChange();
  void OnNoMonsters();
  void OnLoadArt();
  void OnToggleCustomArt();
  void OnToggleCustomSound();
  void OnToggleCustomResource();
  void OnToggleCustomIni();
  void OnLoadSounds();
  void OnLoadResource();
  void OnLoadIni();
  void OnToggleCustomMap();
  void OnBuiltInMapSelChange();
  void OnGenerateBatchFile();
  void OnToggleBuiltInMap();
  void OnTogglePlayback();
  void OnLoadDemo();
  void OnSkillOrNameChange();

  void ApplyEnableRule(const EnableRule& rule);
  // Message boxes with the dialog's caption: OK only, or OK and Cancel
  // (true for OK).
  std::string Caption() const;
  void Tell(const UserMessage& message) const;
  bool Ask(const UserMessage& message) const;

  // Play's steps once the plan is made.
  struct GameStart {
    ProgramStart start;
    bool dos;            // the game is a DOS program
    bool throughDosBox;  // and runs in DOSBox
  };
  // None when the player went back or DOSBox cannot be handed the line.
  std::optional<GameStart> ChooseStart(const LaunchPlan& plan, const LaunchSettings& asRead);
  std::optional<ProgramStart> StartThroughDosBox(const LaunchPlan& plan, const std::string& dosBox);
  bool AcceptDosLimits(const LaunchPlan& plan, const LaunchSettings& asRead, bool forBatchFile);
  std::optional<std::string> AskForDosBox(const LaunchPlan& plan, bool failedStart);
  LaunchOutcome Play(const LaunchPlan& plan, const ProgramStart& start);
  void RunPicker(const PickerRule& rule);

  // SettingsView: the read and the write.
  bool Read() override;
  void Write() override;

  // GameFilesUi.
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void Warn(const std::string& text) override;
  std::optional<frame::PickedFile> RunFileDialog(const frame::FileDialogRequest& request) override;

  LaunchSettings settings_;
  HICON m_hIcon;
  Win32FileSystem fileSystem_;
  Win32FileStore fileStore_;
  Win32ProgramRunner programRunner_;
  Win32FolderLock folderLock_;
  Win32FileQuery fileQuery_;
};

#endif
