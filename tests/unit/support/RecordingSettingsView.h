// RecordingSettingsView: a SettingsView without a dialog. It counts the
// reads and keeps a copy of the record at every write, which is what the
// dialog's controls would then show.
#ifndef QUENTHRA_TESTS_SUPPORT_RECORDINGSETTINGSVIEW_H
#define QUENTHRA_TESTS_SUPPORT_RECORDINGSETTINGSVIEW_H

#include <functional>
#include <utility>
#include <vector>

#include "core/LaunchSettings.h"
#include "files/SettingsView.h"
#include "tests/unit/support/EventLog.h"

class RecordingSettingsView final : public SettingsView {
 public:
  explicit RecordingSettingsView(LaunchSettings& settings, EventLog* log = nullptr)
      : settings_(settings), log_(log) {}

  // Stands in for the user's last changes to the controls: what a read
  // would copy into the record.
  void OnRead(std::function<void(LaunchSettings&)> controls) { controls_ = std::move(controls); }

  bool Read() override {
    ++reads;
    if (log_ != nullptr) {
      log_->push_back("Read");
    }
    if (controls_) {
      controls_(settings_);
    }
    return true;
  }

  void Write() override {
    writes.push_back(settings_);
    if (log_ != nullptr) {
      log_->push_back("Write");
    }
  }

  int reads = 0;
  std::vector<LaunchSettings> writes;

 private:
  LaunchSettings& settings_;
  EventLog* log_;
  std::function<void(LaunchSettings&)> controls_;
};

#endif
