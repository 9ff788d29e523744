// The DOSBox search on Windows: the file system as the search asks of it,
// and the places to look that the process and its environment give.
#ifndef QUENTHRA_PLATFORM_WIN32DOSBOXPLACES_H
#define QUENTHRA_PLATFORM_WIN32DOSBOXPLACES_H

#include <optional>
#include <string>
#include <vector>

#include "core/DosBox.h"

class Win32FileQuery final : public FileQuery {
 public:
  bool IsFile(const std::string& path) override;
  std::vector<std::string> SubFolders(const std::string& folder) override;
};

// The places for FindDosBox: what the caller knows (the stored path, the
// game folder) and what Windows tells: quenthra.exe's folder, PATH and the
// program-files folders.
DosBoxPlaces Win32DosBoxPlaces(std::optional<std::string> storedPath, std::string gameFolder);

#endif
