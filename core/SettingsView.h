// SettingsView: the two directions in which the dialog's controls and
// LaunchSettings meet. The launch core calls nothing else of the dialog.
#ifndef QUENTHRA_CORE_SETTINGSVIEW_H
#define QUENTHRA_CORE_SETTINGSVIEW_H

class SettingsView {
 public:
  // Copies every bound control into the record. False when a control held
  // more than its field may take; the fields after it are then left unread.
  virtual bool Read() = 0;
  // Copies every bound field into its control.
  virtual void Write() = 0;

 protected:
  ~SettingsView() = default;
};

// For running the core with no dialog at all.
class NoSettingsView final : public SettingsView {
 public:
  bool Read() override { return true; }
  void Write() override {}
};

#endif
