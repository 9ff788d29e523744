// LauncherApp: the application. It runs the main dialog modally and the
// program ends when the dialog closes.
#ifndef QUENTHRA_UI_LAUNCHERAPP_H
#define QUENTHRA_UI_LAUNCHERAPP_H

#include "frame/Application.h"

class LauncherApp final : public frame::Application {
 public:
  void InitInstance() override;
};

#endif
