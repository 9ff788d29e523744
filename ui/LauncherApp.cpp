#include "ui/LauncherApp.h"

#include "ui/LauncherDialog.h"

LauncherApp theApp;

bool LauncherApp::InitInstance() {
  Enable3dControls();
  {
    LauncherDialog dialog;
    // The file dialogs and the About box are opened without an owner of
    // their own; this makes them belong to the main dialog.
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
  }
  return false;
}
