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
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// C stdio rather than iostreams: it comes with the system's run-time, while
// iostreams would add their locale machinery to the program and its start.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const char* name, const char* mode) { return {std::fopen(name, mode), &std::fclose}; }

bool IsBlank(std::string_view text) { return text.find_first_not_of(kWhiteSpace) == text.npos; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The first line that holds anything, without its line end, or nothing
// when no such line ends within the first kMaxGameDirectoryLine characters.
// Blank lines before it count towards the limit, so that neither a huge
// file without a line end nor an endless device is read beyond it.
std::optional<std::string> FirstLineWithText(std::FILE* file) {
  std::string line;
  for (std::size_t consumed = 0;; ++consumed) {
    const int c = std::getc(file);
    if (c == EOF || (c == '\n' && !IsBlank(line))) {
      return line;
    }
    if (consumed == kMaxGameDirectoryLine) {
      return std::nullopt;
    }
    if (c == '\n') {
      line.clear();
      continue;
    }
    line.push_back(static_cast<char>(c));
    // Editors put a byte-order mark before UTF-8 text; it is no part of
    // the folder's name.
    if (consumed + 1 == kByteOrderMark.size() && line == kByteOrderMark) {
      line.clear();
    }
  }
}

std::string ReadGameDirectory() { return ReadFirstLine(kGameDirectoryFile).value_or(""); }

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

// A NUL cannot stand in a Windows path, and the command line would end at
// it without a word.
std::optional<std::string> ReadFirstLine(const char* name) {
  const File file = Open(name, "rb");
  if (!file) {
    return std::nullopt;
  }
  const std::optional<std::string> line = FirstLineWithText(file.get());
  if (!line || line->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return std::string(Trimmed(*line));
}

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

  const std::optional<frame::PickedFile> picked =
      ui.RunFileDialog(frame::FileDialogRequest::ExistingFile("Blood.exe|Blood.exe||"));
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
