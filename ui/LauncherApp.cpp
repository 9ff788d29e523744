#include "ui/LauncherApp.h"

#include "ui/LauncherDialog.h"

LauncherApp theApp;

void LauncherApp::InitInstance() {
  // A no-op: the system has drawn dialog controls in 3-D since Windows 95.
  Enable3dControls();
  LauncherDialog dialog;
  // The file dialogs and the About box are opened without an owner of
  // their own; this makes them belong to the main dialog.
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
}
