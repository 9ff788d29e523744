// LauncherDialog: the main dialog, the window in which all of Quenthra's
// work is done. It holds the user's choices (LaunchSettings), binds them to
// its controls and answers its controls through the message map; the
// launch core and the game files see it only as a SettingsView and a
// GameFilesUi.
#ifndef QUENTHRA_UI_LAUNCHERDIALOG_H
#define QUENTHRA_UI_LAUNCHERDIALOG_H

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/LaunchReport.h"
#include "core/LaunchSettings.h"
#include "core/SettingsView.h"
#include "files/GameFilesUi.h"
#include "frame/Dialog.h"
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
  // A message box with the dialog's caption.
  void Tell(const UserMessage& message) const;
  void RunPicker(const PickerRule& rule);

  // SettingsView: the read and the write.
  bool Read() override;
  void Write() override;

  // GameFilesUi.
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void Warn(const std::string& text) override;
  std::optional<frame::PickedFile> RunFileDialog(const frame::FileDialogRequest& request) override;

  LaunchSettings m_settings;
  HICON m_hIcon;
  Win32FileSystem m_fileSystem;
  Win32FileStore m_fileStore;
  Win32ProgramRunner m_programRunner;
  Win32FolderLock m_folderLock;
};

#endif
