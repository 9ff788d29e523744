// AboutDialog: the About box, opened from the main dialog's system menu.
// It binds no control and answers nothing itself: OK, Enter, Escape and
// the close box all end it through the base dialog.
#ifndef QUENTHRA_UI_ABOUTDIALOG_H
#define QUENTHRA_UI_ABOUTDIALOG_H

#include "frame/Dialog.h"
#include "res/resource.h"

class AboutDialog final : public frame::Dialog {
 public:
  AboutDialog() : Dialog(IDD_ABOUTBOX) {}
};

#endif
