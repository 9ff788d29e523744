// Application: the one object that runs the program. Define exactly one
// global instance of a class derived from it; the entry point calls its
// InitInstance and ends the program when that returns.
//
//   class MyApp : public frame::Application {
//     bool InitInstance() override { MyDialog dialog; dialog.DoModal(); return false; }
//   };
//   MyApp theApp;
#ifndef QUENTHRA_FRAME_APPLICATION_H
#define QUENTHRA_FRAME_APPLICATION_H

#include <windows.h>

namespace frame {

class Dialog;

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // True would ask for a message loop of the application's own; dialog
  // programs return false and are done when their dialog closes.
  virtual bool InitInstance() = 0;

  // The window that dialogs and file dialogs opened without an owner of
  // their own belong to.
  Dialog* m_pMainWnd = nullptr;

  static Application* Current() { return current_; }
  // The main window's handle, or none; what ownerless dialogs belong to.
  static HWND MainWindowHandle();
  static HINSTANCE ResourceHandle() { return GetModuleHandleA(nullptr); }

 protected:
  // Kept for the start-up order of dialog programs: every Win32 version
  // draws dialog controls in 3-D by itself, and the manifest gives them the
  // current visual style, so nothing is left to switch on.
  static void Enable3dControls() {}

 private:
  static Application* current_;
};

}  // namespace frame

#endif
