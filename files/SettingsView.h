// SettingsView: the two directions in which the dialog's controls and
// LaunchSettings meet, for the batch-file action, which reads, composes
// and shows the line before it asks for a file name.
#ifndef QUENTHRA_FILES_SETTINGSVIEW_H
#define QUENTHRA_FILES_SETTINGSVIEW_H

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

#endif
