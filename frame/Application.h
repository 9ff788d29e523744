// Application: the one object that runs the program. Define exactly one
// global instance of a class derived from it; the entry point calls its
// InitInstance and ends the program when that returns.
//
//   class MyApp : public frame::Application {
//     void InitInstance() override { MyDialog dialog; dialog.DoModal(); }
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

  // Runs the program: a dialog program runs its dialog modally here.
  virtual void InitInstance() = 0;

  // The window that dialogs and file dialogs opened without an owner of
  // their own belong to.
  Dialog* m_pMainWnd = nullptr;

  static Application* Current() { return current_; }
  // The main window's handle, or none; what ownerless dialogs belong to.
  static HWND MainWindowHandle();
  static HINSTANCE ResourceHandle() { return GetModuleHandleA(nullptr); }

 protected:
  // The first step of a dialog program's start-up, kept in its place.
  static void Enable3dControls() {}

 private:
  static Application* current_;
};

}  // namespace frame

#endif
