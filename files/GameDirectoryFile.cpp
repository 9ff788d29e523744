#include "GameDirectoryFile.h"

#include <fstream>
#include <string>
#include <string_view>

#include "GameFilesUi.h"
#include "LaunchSettings.h"
#include "resource.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kDriveQualified = ":\\";
constexpr std::string_view kExecutableName = "blood.exe";

// The whole first line that holds anything, trimmed: a folder such as
// C:\Program Files\Blood\ keeps its blanks, and there is no length limit.
std::string ReadDirectoryLine(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find_first_not_of(kWhiteSpace);
    if (first != std::string::npos) {
      const std::size_t last = line.find_last_not_of(kWhiteSpace);
      return line.substr(first, last - first + 1);
    }
  }
  return {};
}

// Every non-overlapping occurrence, found from left to right in the text as
// it was; what the removals bring together is not searched again.
std::string RemoveAll(std::string_view text, std::string_view word) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, from)) {
    result.append(text.substr(from, at - from));
    from = at + word.size();
  }
  result.append(text.substr(from));
  return result;
}

}  // namespace

void LoadGameDirectory(LaunchSettings& settings, GameFilesUi& ui) {
  std::ifstream file(kGameDirectoryFile, std::ios::binary);
  settings.m_strGameDirectory = file ? ReadDirectoryLine(file) : std::string();
  if (settings.m_strGameDirectory.find(kDriveQualified) == std::string::npos) {
    LocateGame(settings, ui);
  }
}

void LocateGame(LaunchSettings& settings, GameFilesUi& ui) {
  ui.ShowMessage("Please locate blood", "First time running or change in directory?",
                 MessageIcon::Information);

  FileDialogRequest request;
  request.kind = FileDialogRequest::Kind::Open;
  request.filter = "Blood.exe|Blood.exe||";
  request.hideReadOnly = true;
  const std::optional<PickedFile> picked = ui.RunFileDialog(request);
  if (!picked) {
    return;
  }

  settings.m_strGameDirectory = picked->path;
  if (settings.m_strGameDirectory.find(kDriveQualified) == std::string::npos) {
    ui.ShowMessage("Sorry, you have to locate blood FIRST!", "Dummy!", MessageIcon::Stop);
    ui.EndProgram(0);
    return;
  }

  // What stays is the prefix the composer puts straight in front of the
  // executable's name, so it keeps its final backslash.
  settings.m_strGameDirectory = RemoveAll(settings.m_strGameDirectory, kExecutableName);

  // Binary, so that nothing but the directory's own bytes lands in the file.
  std::ofstream file(kGameDirectoryFile, std::ios::binary | std::ios::trunc);
  file << settings.m_strGameDirectory;
}

void ProbeAddOn(GameFilesUi& ui) {
  const std::ifstream probe(kAddOnProbeFile, std::ios::binary);
  if (!probe) {
    ui.EnableControl(IDC_MODE_CRYPTIC_SINGLE, false);
    ui.EnableControl(IDC_MODE_CRYPTIC_MULTI, false);
  }
}
