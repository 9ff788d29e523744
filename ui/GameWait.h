// GameWait: the main dialog while Play waits for an add-on game to end and
// until the art is back. It stays drawn and answers the system, but takes
// no clicks or keys: disabled, its commands held, its caption saying that
// the game runs; what the player does meanwhile is dropped, and a close
// (the task bar's, Alt+F4, another program's) asks first. One owner for
// all of it: the runner tells it when the wait begins and ends and asks it
// whether to give up; the dialog hands it the closes that come meanwhile;
// the actions tell it, through the dialog, when the art is back and when
// Quenthra is to end.
//
//   GameWait m_wait{*this, *this};   // the dialog, and its message boxes
//   m_system.WaitIn(&m_wait);
//   void LauncherDialog::OnClose() { if (!m_wait.TakeClose()) Default(); }
#ifndef QUENTHRA_UI_GAMEWAIT_H
#define QUENTHRA_UI_GAMEWAIT_H

#include <windows.h>

#include <string>

#include "actions/ActionView.h"
#include "frame/Dialog.h"
#include "platform/Win32ProgramRunner.h"

class GameWait final : public WaitingWindow {
 public:
  // `boxes` asks the player whether to end while the game runs.
  GameWait(frame::Dialog& dialog, ActionView& boxes) : dialog_(dialog), boxes_(boxes) {}

  // The game runs and is waited for.
  bool Waiting() const { return waiting_; }

  // A close asked for: while the game runs, noted and asked about between
  // the messages the wait answers, and true; false when nothing is waited
  // for and the close is the dialog's to carry out.
  bool TakeClose();

  // The caption of the dialog's own, for its message boxes: the one it
  // had before the wait, while the wait shows another.
  std::string OwnCaption() const;

  // The art is back after the wait: the input made meanwhile is dropped,
  // and the dialog takes input again, the activation and the focus back
  // where the play began unless Quenthra is ending.
  void ArtBack();

  // Quenthra is to end, the art back as far as it would go: the dialog
  // closes once the action has returned.
  void EndProgram();

  // WaitingWindow.
  void WaitBegins() override;
  bool EndWanted() override;
  void WaitEnds() override;

 private:
  frame::Dialog& dialog_;
  ActionView& boxes_;
  // From the game's start until it has ended, or the wait was given up.
  bool waiting_ = false;
  // From the wait's beginning until the art is back.
  bool disabled_ = false;
  // The dialog's caption as it was, and the control that had the keyboard
  // focus when the wait began.
  std::string ownCaption_;
  HWND focusBeforeWait_ = nullptr;
  // Closing was asked for during the wait, and not yet answered.
  bool closeRequested_ = false;
  // The player chose to end Quenthra during the wait.
  bool ending_ = false;
};

#endif
