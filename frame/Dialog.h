// Dialog: a modal dialog made from a dialog template resource.
//
//   class NameDialog : public frame::Dialog {
//    public:
//     NameDialog() : Dialog(IDD_NAME) {}
//    protected:
//     frame::MessageMap GetMessageMap() const override { return kMessageMap; }
//     void DoDataExchange(frame::DataExchange& dx) override { ... }
//   };
//   NameDialog dialog;
//   if (dialog.DoModal() == IDOK) { ... }
//
// IDOK from the dialog manager ends the dialog through OnOK (a read, then
// EndDialog), IDCANCEL (Escape, the close box) through OnCancel, without a
// read. The initialisation data resource of the template is sent to the
// controls before the dialog's own OnInitDialog code runs, and an ownerless
// dialog placed at 0, 0 is centred on its screen before it is first shown.
#ifndef QUENTHRA_FRAME_DIALOG_H
#define QUENTHRA_FRAME_DIALOG_H

#include <windows.h>

#include <string>

#include "frame/DialogCore.h"
#include "frame/Win32ControlAccess.h"
#include "frame/Window.h"

namespace frame {

class Dialog : public DialogCore {
 public:
  explicit Dialog(int templateId) : templateId_(templateId) {}

  // The value given to EndDialog, or -1 when the dialog could not be made.
  INT_PTR DoModal();

  HWND GetSafeHwnd() const { return handle_; }
  Window GetDlgItem(int id) const { return Window(controls_.Control(id)); }
  // The text's long paths are broken between their folders.
  int MessageBox(const std::string& text, const std::string& caption, UINT type) const;
  void EndDialog(INT_PTR result);

 protected:
  // Sends the initialisation data to the controls, then writes.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  ControlAccess& Controls() override { return controls_; }

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void ExecuteDialogInit();
  bool WantsCentring() const;
  void CentreWindow();

  int templateId_;
  HWND handle_ = nullptr;
  // Also what the dialog's own code finds its controls through.
  mutable Win32ControlAccess controls_;
};

}  // namespace frame

#endif
