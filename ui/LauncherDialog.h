// LauncherDialog: the main dialog, the window in which all of Quenthra's
// work is done. It holds the user's choices (LaunchSettings), binds them to
// its controls and answers its controls through the message map. Play,
// Generate Batch File and the start-up are actions (actions/) that see the
// dialog only as an ActionView: it shows what they ask it to show and
// hands back what the player chose.
#ifndef QUENTHRA_UI_LAUNCHERDIALOG_H
#define QUENTHRA_UI_LAUNCHERDIALOG_H

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actions/ActionView.h"
#include "actions/EngineChoice.h"
#include "actions/LaunchActions.h"
#include "core/Engines.h"
#include "core/LaunchSettings.h"
#include "core/UserMessages.h"
#include "frame/Dialog.h"
#include "platform/Win32OperatingSystem.h"
#include "ui/GameWait.h"

class LauncherDialog final : public frame::Dialog, private ActionView {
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

  // Window furniture.
  void AddAboutItemAndSetIcons();
  void OnSysCommand(unsigned id, std::intptr_t lParam);

  // "Start with", the engines in the window menu.
  void AddStartWithMenu();
  void OnInitMenuPopup();
  // One handler for every engine's item: the command names the engine.
  void OnStartWith(unsigned command);
  void StartWith(Engine engine);
  // The engine that starts the game checked, once the menu is filled; after
  // Play and Generate Batch File too, which may have changed it.
  void CheckEngine();
  void OnPaint();
  HICON OnQueryDragIcon();
  void OnClose();

  // Commands.
  void OnPickMap();
  void OnExit();
  void OnPlay();
  void OnProgramEnded();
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
  void RunPicker(const PickerRule& rule);
  // A message box with the message's own caption, or the dialog's.
  int Show(const UserMessage& message, UINT buttons) const;

  // ActionView.
  bool Read() override;
  void Write() override;
  void Tell(const UserMessage& message) override;
  bool Ask(const UserMessage& message) override;
  std::optional<std::string> PickFile(const FileToPick& file) override;
  std::optional<NetworkAnswers> AskNetworkGame(const NetworkQuestion& question,
                                               const NetworkAnswers& offered) override;
  void OfferAddOn(bool offered) override;
  void ArtBack() override;
  void EndProgram() override;

  // Named as the class library names a dialog's members, m_ and the kind,
  // as the icon's handle is.
  LaunchSettings m_settings;
  HICON m_hIcon;
  Win32OperatingSystem m_system;
  // What starts the game, and the engines the menu offers, once it has
  // opened.
  EngineChoice m_engine;
  // What Play keeps from one play to the next.
  LaunchHistory m_history;
  std::vector<Engine> m_offered;
  HMENU m_hStartWithMenu = nullptr;
  // The add-on's modes are enabled, as the template makes them.
  bool m_bAddOnOffered = true;
  // The dialog while Play waits for an add-on game.
  GameWait m_wait{*this, *this};
};

#endif
