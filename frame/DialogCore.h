// DialogCore: the part of a dialog that needs no window: the data exchange
// with its held-back notifications, and the routing of messages through
// the message map. frame::Dialog puts a Win32 window around it.
#ifndef QUENTHRA_FRAME_DIALOGCORE_H
#define QUENTHRA_FRAME_DIALOGCORE_H

#include "frame/ControlAccess.h"
#include "frame/DataExchange.h"
#include "frame/MessageMap.h"

namespace frame {

class DialogCore {
 public:
  DialogCore() = default;
  DialogCore(const DialogCore&) = delete;
  DialogCore& operator=(const DialogCore&) = delete;
  virtual ~DialogCore() = default;

  // true: controls into fields (the read); false: fields into controls
  // (the write). False only when a read refused a value.
  bool UpdateData(bool saveAndValidate = true);

  // Dispatches through the message map. A control's notification that
  // arrives while an exchange runs is dropped: the exchange itself raised
  // it, and no handler may answer the program's own changes. False when no
  // row answered, or the row asked for the default processing.
  bool RouteMessage(const Message& message, MessageResult& result);

  // While held, every command is dropped, a control's notification, a menu
  // item, OK and Cancel alike: for a dialog that waits on what one of its
  // commands started, inside that command's handler.
  void HoldCommands(bool held) { commandsHeld_ = held; }

 protected:
  virtual MessageMap GetMessageMap() const { return {}; }
  virtual void DoDataExchange(DataExchange& dx) { static_cast<void>(dx); }
  virtual ControlAccess& Controls() = 0;

  // Called from a handler: let the platform's default processing have the
  // message as well.
  void Default() { defaultRequested_ = true; }

 private:
  int exchangesRunning_ = 0;
  bool defaultRequested_ = false;
  bool commandsHeld_ = false;
};

}  // namespace frame

#endif
