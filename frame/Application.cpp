#include "frame/Application.h"

#include "frame/Dialog.h"

namespace frame {

Application* Application::current_ = nullptr;

Application::Application() { current_ = this; }

HWND Application::MainWindowHandle() {
  return current_ != nullptr && current_->m_pMainWnd != nullptr
             ? current_->m_pMainWnd->GetSafeHwnd()
             : nullptr;
}

Application::~Application() {
  if (current_ == this) {
    current_ = nullptr;
  }
}

}  // namespace frame

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The program's own command line is ignored.
  frame::Application* application = frame::Application::Current();
  if (application == nullptr) {
    return 1;
  }
  application->InitInstance();
  return 0;
}
