// The stand-ins the DOS tests lay out: the DOS programs that take the
// game's place, and the Win32 one built as dosbox.exe. Their folders come
// from the build (see CMakeLists.txt, quenthra_dos_standin_paths).
#ifndef QUENTHRA_TESTS_E2E_DOSSTANDINS_H
#define QUENTHRA_TESTS_E2E_DOSSTANDINS_H

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/driver/Driver.h"

namespace e2e {

inline std::string DosStandIn(const char* program) {
  return driver::WindowsPath(QUENTHRA_DOS_STANDIN_DIR) + "\\" + program;
}

inline std::string Win32StandIn(const char* program) {
  return driver::WindowsPath(QUENTHRA_STANDIN_DIR) + "\\" + program;
}

// The game folder's blood.exe and setup.exe become the DOS stand-ins.
inline testing::AssertionResult MakeDosGame(const driver::TestFolder& folder) {
  for (const auto& [dos, name] :
       {std::pair{"BLOOD.EXE", "blood.exe"}, {"SETUP.EXE", "setup.exe"}}) {
    if (!CopyFileA(DosStandIn(dos).c_str(), folder.File(name).c_str(), FALSE)) {
      return testing::AssertionFailure() << "cannot copy " << DosStandIn(dos);
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace e2e

#endif
