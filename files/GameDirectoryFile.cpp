#include "files/GameDirectoryFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/LaunchSettings.h"
#include "files/FileStore.h"
#include "files/GameFilesUi.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kDriveQualified = ":\\";

// C stdio rather than iostreams: it comes with the system's run-time, while
// iostreams would add their locale machinery to the program and its start.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const char* name, const char* mode) { return {std::fopen(name, mode), &std::fclose}; }

std::string ReadAll(std::FILE* file) {
  std::string content;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    content.append(buffer, read);
  }
  return content;
}

// The whole first line that holds anything, trimmed: a folder such as
// C:\Program Files\Blood\ keeps its blanks, and there is no length limit.
std::string DirectoryLine(std::string_view content) {
  while (!content.empty()) {
    const std::size_t end = content.find('\n');
    const std::string_view line = content.substr(0, end);
    const std::size_t first = line.find_first_not_of(kWhiteSpace);
    if (first != std::string_view::npos) {
      const std::size_t last = line.find_last_not_of(kWhiteSpace);
      return std::string(line.substr(first, last - first + 1));
    }
    if (end == std::string_view::npos) {
      break;
    }
    content.remove_prefix(end + 1);
  }
  return {};
}

std::string ReadGameDirectory() {
  const File file = Open(kGameDirectoryFile, "rb");
  return file ? DirectoryLine(ReadAll(file.get())) : std::string();
}

// Everything up to and including the last separator, whatever the file is
// called: the prefix that the composer puts straight in front of the
// executable's name.
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string StoreFailureText(const OsError& why) {
  return "The game's folder could not be saved in the file \"" + std::string(kGameDirectoryFile) +
         "\".\n\n" + why.text +
         "\n\nQuenthra uses the folder for now and will ask for the game again at its next start.";
}

}  // namespace

std::optional<LocateResult> LoadGameDirectory(LaunchSettings& settings, GameFilesUi& ui,
                                              FileStore& store) {
  settings.m_strGameDirectory = ReadGameDirectory();
  if (settings.m_strGameDirectory.find(kDriveQualified) != std::string::npos) {
    return std::nullopt;
  }
  LocateResult located = LocateGame(ui, store);
  if (located.outcome == LocateResult::Outcome::kLocated) {
    settings.m_strGameDirectory = located.folder;
  }
  return located;
}

LocateResult LocateGame(GameFilesUi& ui, FileStore& store) {
  ui.ShowMessage("Please locate blood", "First time running or change in directory?",
                 MessageIcon::Information);

  frame::FileDialogRequest request;
  request.kind = frame::FileDialogRequest::Kind::kOpen;
  request.filter = "Blood.exe|Blood.exe||";
  request.hideReadOnly = true;
  request.pathMustExist = true;
  request.fileMustExist = true;
  const std::optional<frame::PickedFile> picked = ui.RunFileDialog(request);
  if (!picked) {
    return {LocateResult::Outcome::kCancelled, {}, {}};
  }
  if (picked->path.find(kDriveQualified) == std::string::npos) {
    ui.ShowMessage("Sorry, you have to locate blood FIRST!", "Dummy!", MessageIcon::Stop);
    return {LocateResult::Outcome::kRefused, {}, {}};
  }

  std::string folder = FolderOf(picked->path);
  OsStatus stored = WriteWholeFile(store, kGameDirectoryFile, folder);
  if (!stored.Ok()) {
    ui.Warn(StoreFailureText(*stored.error));
  }
  return {LocateResult::Outcome::kLocated, std::move(folder), std::move(stored)};
}

bool ProbeAddOn() { return Open(kAddOnProbeFile, "rb") != nullptr; }
