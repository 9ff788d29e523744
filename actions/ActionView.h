// ActionView: what the actions need of the dialog they run in: the read
// and the write of its controls, its message boxes, the common file
// dialogs, the network game's question, the add-on's modes offered, and
// the end of a wait for a game. The dialog shows what it is asked to show
// and answers with what the player chose; it decides nothing. The Windows
// program implements it over the real dialog; tests use a fake.
#ifndef QUENTHRA_ACTIONS_ACTIONVIEW_H
#define QUENTHRA_ACTIONS_ACTIONVIEW_H

#include <optional>
#include <string>

#include "core/NetworkGame.h"
#include "core/UserMessages.h"

// A file the player is asked to pick: one that exists, to be used as it is
// (the game's program, DOSBox), or one to write (a batch file), which may
// exist already and is then replaced once the player has said so.
struct FileToPick {
  enum class Kind { kExisting, kToWrite };
  Kind kind = Kind::kExisting;
  // Pairs of description and pattern, each followed by '|', and one more
  // '|' at the end: "Batch files (*.bat)|*.bat||".
  std::string filter;
  // Given, without its dot, to a name typed without an extension; empty
  // for none.
  std::string defaultExtension = {};
  // The folder the dialog opens in; empty leaves it to the system.
  std::string initialFolder = {};
};

class ActionView {
 public:
  // Copies every bound control into the record. False when a control held
  // more than its field may take; the player has then been told, and the
  // fields after it are left unread.
  virtual bool Read() = 0;
  // Copies every bound field into its control.
  virtual void Write() = 0;

  // A box with the message's text, icon and caption and an OK button.
  virtual void Tell(const UserMessage& message) = 0;
  // The same with the message's two buttons; true for OK or Yes.
  virtual bool Ask(const UserMessage& message) = 0;

  // The path of the file picked: drive, folders and name. Empty when the
  // player cancelled or the dialog could not be shown. The dialog never
  // changes the process's current directory, against which the "blood"
  // file is found.
  virtual std::optional<std::string> PickFile(const FileToPick& file) = 0;

  // The question a network game asks, opened with `offered`: the answers
  // the player gave, or none for Cancel. The dialog lets through only what
  // CheckNetworkAnswers lets through, and stays open on a refused field.
  virtual std::optional<NetworkAnswers> AskNetworkGame(const NetworkQuestion& question,
                                                       const NetworkAnswers& offered) = 0;

  // Whether the add-on's two modes are offered: its art is in the game's
  // folder, or it is not (it may have come back with a repair, or gone).
  virtual void OfferAddOn(bool offered) = 0;

  // The wait for a game is over and the art is back. Clicks and key
  // strokes made while the dialog waited were meant for a window that took
  // none; handled now, they would start the game again. The dialog takes
  // input again from here on.
  virtual void ArtBack() = 0;

  // The player chose to end Quenthra while it waited for the game, or the
  // system or another program asked it to end meanwhile, and the art is
  // back as far as it would go: the dialog closes once the action has
  // returned.
  virtual void EndProgram() = 0;

 protected:
  ~ActionView() = default;
};

#endif
