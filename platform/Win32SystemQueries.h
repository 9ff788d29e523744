// The core's SystemQueries on Windows: the process's folders and environment,
// whether this Windows runs DOS programs, the machine's registry.
#ifndef QUENTHRA_PLATFORM_WIN32SYSTEMQUERIES_H
#define QUENTHRA_PLATFORM_WIN32SYSTEMQUERIES_H

#include "core/OperatingSystem.h"

class Win32SystemQueries final : public SystemQueries {
 public:
  std::string CurrentFolder() override { return CurrentDirectory(); }
  std::string ProgramFolder() override;
  std::string Environment(const std::string& name) override;
  bool RunsDosPrograms() override;
  std::optional<std::string> MachineSetting(const std::string& key,
                                            const std::string& value) override;

  // The process's current directory, without a trailing backslash except
  // at a drive's root.
  static std::string CurrentDirectory();
};

#endif
