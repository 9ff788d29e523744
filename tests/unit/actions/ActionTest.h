// Where the action tests begin: a fresh current directory, the real files
// of it (the art, "blood", batch files) through the Linux file system and
// store, fakes for what runs programs and tells about the machine, and the
// dialog as a FakeActionView, all writing into one EventLog.
#ifndef QUENTHRA_TESTS_UNIT_ACTIONS_ACTIONTEST_H
#define QUENTHRA_TESTS_UNIT_ACTIONS_ACTIONTEST_H

#include "actions/LaunchActions.h"
#include "core/Engines.h"
#include "core/LaunchSettings.h"
#include "core/OperatingSystem.h"
#include "core/UserMessages.h"
#include "platform/LinuxFileStore.h"
#include "platform/LinuxFileSystem.h"
#include "tests/unit/support/EventLog.h"
#include "tests/unit/support/FakeActionView.h"
#include "tests/unit/support/FakeOperatingSystem.h"
#include "tests/unit/support/TempFolder.h"

class ActionTest : public TempFolderTest {
 protected:
  OperatingSystem Os() { return {files_, store_, runner_, lock_, system_}; }
  // The same with another store, for writes that fail on cue.
  OperatingSystem Os(FileStore& store) { return {files_, store, runner_, lock_, system_}; }

  LaunchSettings settings_;
  EngineChoice engine_{Engine::kDosGame};
  LaunchHistory history_;
  EventLog log_;
  FakeActionView view_{settings_, log_};
  LinuxFileSystem files_;
  LinuxFileStore store_;
  RecordingProgramRunner runner_{log_};
  RecordingFolderLock lock_{log_};
  FakeSystemQueries system_;
};

// A message as the player sees it: the dialog's own caption unless given.
inline UserMessage Message(UserMessage::Icon icon, std::string text, std::string caption = {}) {
  UserMessage message;
  message.icon = icon;
  message.text = std::move(text);
  message.caption = std::move(caption);
  return message;
}

#endif
