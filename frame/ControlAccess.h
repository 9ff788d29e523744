// ControlAccess: the few operations the data exchange performs on a
// dialog's controls, addressed by control id. The Win32 side sends window
// messages; tests hold the values in a fake, so the exchange rules are
// tested without a window.
#ifndef QUENTHRA_FRAME_CONTROLACCESS_H
#define QUENTHRA_FRAME_CONTROLACCESS_H

#include <string>
#include <vector>

namespace frame {

class ControlAccess {
 public:
  // For a combo box: the text of its edit field.
  virtual std::string GetText(int id) = 0;
  virtual void SetText(int id, const std::string& text) = 0;

  virtual bool IsChecked(int id) = 0;
  // Checking a radio button leaves the others of its group as they are:
  // DDX_Radio sets each button of the group itself.
  virtual void SetChecked(int id, bool checked) = 0;

  // Selects the first list item that begins with `prefix`, compared without
  // regard to case, and shows it in the edit field. False when none does.
  virtual bool SelectItemStartingWith(int id, const std::string& prefix) = 0;

  // The radio buttons of the group that begins at `firstId`, in tab order.
  virtual std::vector<int> RadioGroup(int firstId) = 0;

  virtual void LimitText(int id, int maxChars) = 0;

  // Tells the user why a value was refused, then puts the focus on the
  // control with its whole text selected.
  virtual void Warn(const std::string& message) = 0;
  virtual void FocusAndSelectAll(int id) = 0;

 protected:
  ~ControlAccess() = default;
};

}  // namespace frame

#endif
