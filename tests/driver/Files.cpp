// Files in bytes, Windows paths, the program under test, and the art layouts.
#include <cstdlib>
#include <utility>

#include "tests/driver/Driver.h"
#include "tests/driver/Internal.h"

namespace driver {

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::string content;
  char buffer[65536];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr)) && read > 0) {
    content.append(buffer, read);
  }
  CloseHandle(file);
  if (!ok) {
    return std::nullopt;
  }
  return content;
}

bool WriteFileBytes(const std::string& path, std::string_view content) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size();
  return CloseHandle(file) && ok;
}

std::vector<std::string> ImportedDlls(std::string_view image) {
  std::vector<std::string> names;
  if (image.size() < sizeof(IMAGE_DOS_HEADER)) {
    return names;
  }
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image.data());
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0 ||
      static_cast<std::size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS32) > image.size()) {
    return names;
  }
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE ||
      nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    return names;
  }
  const auto* sections = IMAGE_FIRST_SECTION(nt);
  auto offsetOf = [&](DWORD rva) -> std::optional<std::size_t> {
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& section = sections[i];
      if (rva >= section.VirtualAddress &&
          rva < section.VirtualAddress + section.Misc.VirtualSize) {
        const std::size_t offset = rva - section.VirtualAddress + section.PointerToRawData;
        if (offset < image.size()) {
          return offset;
        }
      }
    }
    return std::nullopt;
  };
  const DWORD importRva =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (std::optional<std::size_t> at = offsetOf(importRva);
       at && *at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= image.size();
       *at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.data() + *at);
    if (entry->Name == 0) {
      break;
    }
    if (const std::optional<std::size_t> name = offsetOf(entry->Name)) {
      const std::string_view rest = image.substr(*name);
      names.emplace_back(rest.substr(0, rest.find('\0')));
    }
  }
  return names;
}

std::string WindowsPath(std::string_view path) {
  if (path.empty() || path.front() != '/') {
    return std::string(path);
  }
  std::string windows = "Z:";
  for (const char c : path) {
    windows += c == '/' ? '\\' : c;
  }
  return windows;
}

std::string Quoted(std::string_view path) { return '"' + std::string(path) + '"'; }

std::string ProgramUnderTest() {
  if (const char* fromEnvironment = std::getenv("QUENTHRA_EXE")) {
    return WindowsPath(fromEnvironment);
  }
#ifdef QUENTHRA_EXE
  return WindowsPath(QUENTHRA_EXE);
#else
  return {};
#endif
}

const std::vector<std::string>& ArtNames() {
  static const std::vector<std::string> names = {"tiles007.art", "tiles015.art", "CPART07.AR_",
                                                 "CPART15.AR_",  "bart07.ar_",   "bart15.ar_"};
  return names;
}

ArtFiles RestLayout() {
  return {{"tiles007.art", kGameArt007},
          {"tiles015.art", kGameArt015},
          {"CPART07.AR_", kAddOnArt07},
          {"CPART15.AR_", kAddOnArt15}};
}

ArtFiles SwappedLayout() {
  return {{"bart07.ar_", kGameArt007},
          {"bart15.ar_", kGameArt015},
          {"tiles007.art", kAddOnArt07},
          {"tiles015.art", kAddOnArt15}};
}

ArtFiles BaseOnlyLayout() { return {{"tiles007.art", kGameArt007}, {"tiles015.art", kGameArt015}}; }

ArtFiles Without(ArtFiles files, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    files.erase(std::string(name));
  }
  return files;
}

std::string SystemText(DWORD code) {
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = text != nullptr ? text : "";
  LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) {
    reason.pop_back();
  }
  return reason;
}

namespace {

// Whether the folder lists the name, whatever stands under it: Wine gives
// a pipe no attributes.
bool Listed(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  return true;
}

// Wine's handle of a Unix program can be neither waited on nor ended:
// what the program does to the file is what shows that it ran.
bool StartUnixProgram(const std::string& program, const std::string& argument) {
  std::string commandLine = program + " \"" + argument + '"';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

UnixPipe::UnixPipe(std::string path) : path_(std::move(path)) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) {
    return;
  }
  const std::wstring wide(path_.begin(), path_.end());
  char* unixPath = unixName(wide.c_str());
  if (unixPath == nullptr) {
    return;
  }
  unixPath_ = unixPath;
  HeapFree(GetProcessHeap(), 0, unixPath);
  made_ = StartUnixProgram(R"(Z:\usr\bin\mkfifo)", unixPath_) &&
          WaitUntil([this] { return Listed(path_); });
}

UnixPipe::~UnixPipe() {
  if (!unixPath_.empty() && Listed(path_) && StartUnixProgram(R"(Z:\bin\rm)", unixPath_)) {
    WaitUntil([this] { return !Listed(path_); });
  }
}

}  // namespace driver
