#include "tests/driver/Driver.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace driver {

namespace {

using Clock = std::chrono::steady_clock;

UINT Milliseconds(Duration duration) {
  return static_cast<UINT>(std::max<Duration::rep>(duration.count(), 1));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                        b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

std::string LastError(std::string_view what) {
  return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, Duration timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (condition()) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// ---------------------------------------------------------------------------
// Messages to another process

bool Responsive(HWND window, Duration timeout) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, Milliseconds(timeout), &result) !=
         0;
}

namespace {

std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (window == nullptr || !Responsive(window)) {
    return std::nullopt;
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL,
                           Milliseconds(kReplyTimeout), &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

std::optional<LRESULT> SendWide(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  if (window == nullptr || !Responsive(window)) {
    return std::nullopt;
  }
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL,
                           Milliseconds(kReplyTimeout), &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), narrow.data(), size,
                      nullptr, nullptr);
  return narrow;
}

Reply SendAndTell(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Duration timeout) {
  if (window == nullptr) {
    return Reply::kFailed;
  }
  DWORD_PTR result = 0;
  SetLastError(ERROR_SUCCESS);
  if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, Milliseconds(timeout),
                          &result)) {
    return Reply::kReturned;
  }
  const DWORD error = GetLastError();
  return error == ERROR_TIMEOUT || error == ERROR_SUCCESS ? Reply::kTimedOut : Reply::kFailed;
}

}  // namespace

// ---------------------------------------------------------------------------
// Files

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

// ---------------------------------------------------------------------------
// The stand-ins' log

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The stand-in writes control characters and '%' as %XX.
std::string Decode(std::string_view value) {
  std::string decoded;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 &&
        HexDigit(value[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
      i += 2;
    } else {
      decoded += value[i];
    }
  }
  return decoded;
}

std::vector<StandInRecord> ParseRecords(std::string_view log) {
  std::vector<StandInRecord> records;
  StandInRecord record;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    if (end == std::string_view::npos) {
      break;  // a record still being written
    }
    const std::string_view line = log.substr(0, end);
    log.remove_prefix(end + 1);
    if (line == "end") {
      records.push_back(std::move(record));
      record = StandInRecord{};
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      continue;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string value = Decode(line.substr(equals + 1));
    if (key == "program") {
      record.program = value;
    } else if (key == "pid") {
      record.pid = static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (key == "command_line") {
      record.commandLine = value;
    } else if (key == "argv0") {
      record.argv0 = value;
    } else if (key == "arg") {
      record.arguments.push_back(value);
    } else if (key == "current_directory") {
      record.currentDirectory = value;
    } else if (key.starts_with("art.") && value == "1") {
      record.art[std::string(key.substr(4))];
    } else if (key.starts_with("content.")) {
      record.art[std::string(key.substr(8))] = value;
    }
  }
  return records;
}

bool CreateDirectories(const std::string& path) {
  if (CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
    return true;
  }
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos || slash < 3) {
    return false;
  }
  return CreateDirectories(path.substr(0, slash)) &&
         (CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

bool RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") {
        continue;
      }
      const std::string child = path + '\\' + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return RemoveDirectoryA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
         GetLastError() == ERROR_PATH_NOT_FOUND;
}

std::string StandInSource() {
  if (const char* fromEnvironment = std::getenv("QUENTHRA_STANDIN_DIR")) {
    return WindowsPath(fromEnvironment);
  }
#ifdef QUENTHRA_STANDIN_DIR
  return WindowsPath(QUENTHRA_STANDIN_DIR);
#else
  return {};
#endif
}

std::atomic<unsigned> folderCount{0};

}  // namespace

TestFolder::TestFolder() : TestFolder(Options{}) {}

TestFolder::TestFolder(Options options) {
  if (!CreateDirectories(options.parent)) {
    error_ = LastError("creating " + options.parent);
    return;
  }
  const std::string separator = options.stem.ends_with(' ') ? " " : "-";
  for (;;) {
    const std::string candidate = options.parent + '\\' + options.stem +
                                  std::to_string(GetCurrentProcessId()) + separator +
                                  std::to_string(++folderCount);
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      break;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      error_ = LastError("creating " + candidate);
      return;
    }
  }
  if (!options.withStandIns) {
    return;
  }
  const std::string source = StandInSource();
  if (source.empty()) {
    error_ = "the stand-ins' folder is not known: set QUENTHRA_STANDIN_DIR";
    return;
  }
  for (const char* exe : {"blood.exe", "setup.exe"}) {
    const std::string from = source + '\\' + exe;
    if (!CopyFileA(from.c_str(), File(exe).c_str(), TRUE)) {
      error_ = LastError("copying " + from);
      return;
    }
  }
}

TestFolder::~TestFolder() {
  if (path_.empty()) {
    return;
  }
  EndStandIns();
  // A process that has only just been ended may still hold its files.
  WaitUntil([this] { return RemoveTree(path_); }, Duration{5'000});
}

TestFolder::Options TestFolder::WithBlanks() {
  Options options;
  options.parent = R"(C:\qtest\Program Files)";
  options.stem = "Blood ";
  return options;
}

std::string TestFolder::File(std::string_view name) const {
  return path_ + '\\' + std::string(name);
}

bool TestFolder::Write(std::string_view name, std::string_view content) const {
  return WriteFileBytes(File(name), content);
}

std::optional<std::string> TestFolder::Read(std::string_view name) const {
  return ReadFileBytes(File(name));
}

bool TestFolder::Exists(std::string_view name) const {
  return GetFileAttributesA(File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool TestFolder::Remove(std::string_view name) const {
  return DeleteFileA(File(name).c_str()) != 0;
}

std::map<std::string, std::string> TestFolder::Files() const {
  std::map<std::string, std::string> files;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(File("*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return files;
  }
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || EqualNoCase(name, "blood.exe") ||
        EqualNoCase(name, "setup.exe") || name.starts_with("standin.")) {
      continue;
    }
    files[name] = Read(name).value_or("");
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return files;
}

bool TestFolder::WriteArt(const ArtFiles& files) const {
  bool ok = true;
  for (const auto& [name, content] : files) {
    ok = Write(name, content) && ok;
  }
  return ok;
}

ArtFiles TestFolder::ReadArt() const {
  ArtFiles files;
  for (const std::string& name : ArtNames()) {
    if (auto content = Read(name)) {
      files[name] = std::move(*content);
    }
  }
  return files;
}

bool TestFolder::WriteGameDirectoryFile(std::string_view content) const {
  return Write("blood", content);
}

bool TestFolder::HoldStandIns() const { return Write("standin.hold", ""); }

bool TestFolder::ReleaseStandIns() const {
  return Remove("standin.hold") || !Exists("standin.hold");
}

bool TestFolder::SetStandInExitCode(int code) const {
  return Write("standin.exitcode", std::to_string(code));
}

std::vector<StandInRecord> TestFolder::StandInRecords() const {
  const std::optional<std::string> log = Read("standin.log");
  return log ? ParseRecords(*log) : std::vector<StandInRecord>{};
}

std::vector<StandInRecord> TestFolder::WaitForStandInRecords(std::size_t count,
                                                             Duration timeout) const {
  std::vector<StandInRecord> records;
  WaitUntil(
      [&] {
        records = StandInRecords();
        return records.size() >= count;
      },
      timeout);
  return records;
}

void TestFolder::EndStandIns() const {
  ReleaseStandIns();
  const std::string folder = path_ + '\\';
  for (const StandInRecord& record : StandInRecords()) {
    const HANDLE process = OpenProcess(
        SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, record.pid);
    if (process == nullptr) {
      continue;
    }
    // The pid may have been given to another process since; only a
    // stand-in from this folder is ours to end.
    char image[MAX_PATH];
    DWORD size = MAX_PATH;
    if (QueryFullProcessImageNameA(process, 0, image, &size) &&
        EqualNoCase(std::string_view(image, size).substr(0, folder.size()), folder) &&
        WaitForSingleObject(process, 2'000) == WAIT_TIMEOUT) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 5'000);
    }
    CloseHandle(process);
  }
}

// ---------------------------------------------------------------------------
// Processes

Program::~Program() { Kill(); }

Program::Program(Program&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      pid_(std::exchange(other.pid_, 0)),
      error_(std::move(other.error_)) {}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    Kill();
    process_ = std::exchange(other.process_, nullptr);
    pid_ = std::exchange(other.pid_, 0);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool Program::Start(const std::string& commandLine, const std::string& currentDirectory) {
  Kill();
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup,
                      &info)) {
    error_ = LastError("starting " + commandLine);
    return false;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
  error_.clear();
  return true;
}

bool Program::Running() const {
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Program::WaitForExit(Duration timeout) {
  if (process_ == nullptr ||
      WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return code;
}

void Program::Kill() {
  if (process_ == nullptr) {
    return;
  }
  if (Running()) {
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 5'000);
  }
  CloseHandle(process_);
  process_ = nullptr;
}

// ---------------------------------------------------------------------------
// Windows

std::string ClassName(HWND window) {
  char name[256];
  const int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, static_cast<std::size_t>(std::max(length, 0)));
}

std::string Caption(HWND window) {
  char text[1024];
  const int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

namespace {

struct WindowSearch {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.pid && (!search.visibleOnly || IsWindowVisible(window))) {
    search.found.push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly) {
  WindowSearch search{pid, visibleOnly, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindowWhere(DWORD pid, const std::function<bool(HWND)>& accept, Duration timeout) {
  HWND match = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows(pid)) {
          if (accept(window)) {
            match = window;
            return true;
          }
        }
        return false;
      },
      timeout);
  return match;
}

HWND WaitForWindow(DWORD pid, std::string_view className, std::optional<std::string_view> caption,
                   Duration timeout) {
  return WaitForWindowWhere(
      pid,
      [&](HWND window) {
        return ClassName(window) == className && (!caption || Caption(window) == *caption);
      },
      timeout);
}

bool WaitForWindowGone(HWND window, Duration timeout) {
  return WaitUntil([window] { return !IsWindow(window) || !IsWindowVisible(window); }, timeout);
}

const char* IconKindName(IconKind kind) {
  switch (kind) {
    case IconKind::kNone:
      return "none";
    case IconKind::kError:
      return "error";
    case IconKind::kQuestion:
      return "question";
    case IconKind::kWarning:
      return "warning";
    case IconKind::kInformation:
      return "information";
    case IconKind::kUnknown:
      break;
  }
  return "unknown";
}

namespace {

// The message text and the icon of a message box: 0xFFFF and 0x14 on
// Windows, 0xFFFF and 0x440 (stc1) in Wine's template.
constexpr int kMessageTextId = 0xFFFF;
constexpr int kMessageIconIds[] = {0x14, 0x440};

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

HWND MessageIcon(HWND box) {
  for (const int id : kMessageIconIds) {
    if (HWND icon = GetDlgItem(box, id)) {
      return icon;
    }
  }
  return nullptr;
}

}  // namespace

// A dialog of the program's own can have a label with the same id as a
// message box's text (IDC_STATIC is -1 too), so a message box is told by all
// of its children: one text, an icon, and buttons with the standard ids.
bool IsMessageBox(HWND window) {
  if (ClassName(window) != "#32770") {
    return false;
  }
  int texts = 0;
  for (HWND child : Children(window)) {
    const int id = GetDlgCtrlID(child);
    const std::string kind = ClassName(child);
    const bool isIcon = std::find(std::begin(kMessageIconIds), std::end(kMessageIconIds), id) !=
                        std::end(kMessageIconIds);
    if (kind == "Static" && id == kMessageTextId) {
      ++texts;
    } else if (!(kind == "Static" && isIcon) && !(kind == "Button" && id >= IDOK && id <= 11)) {
      return false;
    }
  }
  return texts == 1;
}

std::vector<HWND> MessageBoxes(DWORD pid) {
  std::vector<HWND> boxes = TopLevelWindows(pid);
  std::erase_if(boxes, [](HWND window) { return !IsMessageBox(window); });
  return boxes;
}

MessageBoxInfo ReadMessageBox(HWND box) {
  MessageBoxInfo info;
  info.window = box;
  info.caption = Caption(box);
  info.text = Text(box, kMessageTextId).value_or("");
  for (HWND child : Children(box)) {
    if (ClassName(child) == "Button" && IsWindowVisible(child)) {
      info.buttons.push_back(GetDlgCtrlID(child));
    }
  }
  info.icon = ReadMessageBoxIcon(box);
  return info;
}

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD pid, Duration timeout) {
  HWND box = WaitForWindowWhere(pid, IsMessageBox, timeout);
  if (box == nullptr) {
    return std::nullopt;
  }
  return ReadMessageBox(box);
}

namespace {

// 32-bit pixels of a w x h area, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> bits;
};

class Bitmap {
 public:
  Bitmap(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    width_ = width;
    height_ = height;
  }
  ~Bitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  bool Ok() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_; }
  Pixels Read() const {
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits_);
    return {width_, height_,
            std::vector<std::uint32_t>(first, first + static_cast<std::size_t>(width_ * height_))};
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Mean difference per colour channel, 0 to 255.
double Difference(const Pixels& a, const Pixels& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.bits.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      sum += std::abs(static_cast<int>((a.bits[i] >> shift) & 0xFF) -
                      static_cast<int>((b.bits[i] >> shift) & 0xFF));
    }
  }
  return sum / (3.0 * static_cast<double>(a.bits.size()));
}

// Only trusted when the icon is what is on the screen at its place.
bool Unobscured(HWND icon, const RECT& area) {
  const HWND box = GetAncestor(icon, GA_ROOT);
  const POINT probes[] = {{area.left, area.top},
                          {area.right - 1, area.top},
                          {area.left, area.bottom - 1},
                          {area.right - 1, area.bottom - 1},
                          {(area.left + area.right) / 2, (area.top + area.bottom) / 2}};
  for (const POINT probe : probes) {
    const HWND hit = WindowFromPoint(probe);
    if (hit == nullptr || GetAncestor(hit, GA_ROOT) != box) {
      return false;
    }
  }
  return true;
}

std::optional<IconKind> TellIcon(HWND icon) {
  RECT area;
  if (!GetWindowRect(icon, &area)) {
    return std::nullopt;
  }
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0 || !Unobscured(icon, area)) {
    return std::nullopt;
  }
  Bitmap shot(width, height);
  const HDC screen = GetDC(nullptr);
  const bool copied =
      shot.Ok() && BitBlt(shot.Dc(), 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (!copied) {
    return std::nullopt;
  }
  const Pixels onScreen = shot.Read();
  // The standard icons leave their corners clear, so the top-left pixel is
  // the background they were drawn on.
  const std::uint32_t background = onScreen.bits.front();
  const HBRUSH brush =
      CreateSolidBrush(RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));

  struct Candidate {
    IconKind kind;
    LPCSTR resource;
  };
  const Candidate candidates[] = {{IconKind::kError, IDI_HAND},
                                  {IconKind::kQuestion, IDI_QUESTION},
                                  {IconKind::kWarning, IDI_EXCLAMATION},
                                  {IconKind::kInformation, IDI_ASTERISK}};
  IconKind best = IconKind::kUnknown;
  double bestDifference = 1e9;
  double secondDifference = 1e9;
  for (const Candidate& candidate : candidates) {
    Bitmap drawn(width, height);
    const RECT all{0, 0, width, height};
    FillRect(drawn.Dc(), &all, brush);
    DrawIconEx(drawn.Dc(), 0, 0, LoadIconA(nullptr, candidate.resource), width, height, 0, nullptr,
               DI_NORMAL);
    const double difference = Difference(onScreen, drawn.Read());
    if (difference < bestDifference) {
      secondDifference = bestDifference;
      bestDifference = difference;
      best = candidate.kind;
    } else if (difference < secondDifference) {
      secondDifference = difference;
    }
  }
  DeleteObject(brush);
  // The same drawing code paints both, so a match is exact but for noise;
  // the question and information icons differ by only about 5.
  if (bestDifference > 1.5 || secondDifference < bestDifference + 3.0) {
    return std::nullopt;
  }
  return best;
}

}  // namespace

IconKind ReadMessageBoxIcon(HWND box, Duration timeout) {
  const HWND icon = MessageIcon(box);
  if (icon == nullptr || !IsWindowVisible(icon)) {
    return IconKind::kNone;
  }
  // The handle belongs to the other process and cannot be drawn here, but
  // whether there is one at all can be asked.
  if (const std::optional<LRESULT> handle = Send(icon, STM_GETICON); !handle) {
    return IconKind::kUnknown;
  } else if (*handle == 0) {
    return IconKind::kNone;
  }
  IconKind kind = IconKind::kUnknown;
  WaitUntil(
      [&] {
        const std::optional<IconKind> told = TellIcon(icon);
        kind = told.value_or(IconKind::kUnknown);
        return told.has_value();
      },
      timeout);
  return kind;
}

bool AnswerMessageBox(HWND box, int buttonId) {
  return PostMessageA(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(box, buttonId))) != 0;
}

bool IsFileDialog(HWND window) {
  return ClassName(window) == "#32770" && (GetDlgItem(window, kFileTypeCombo) != nullptr ||
                                           GetDlgItem(window, kFileNameCombo) != nullptr ||
                                           GetDlgItem(window, kFileNameEdit) != nullptr);
}

HWND WaitForFileDialog(DWORD pid, Duration timeout) {
  return WaitForWindowWhere(pid, IsFileDialog, timeout);
}

std::optional<std::vector<std::string>> FileDialogFilters(HWND dialog) {
  return ComboItems(dialog, kFileTypeCombo);
}

namespace {

HWND FileNameBox(HWND dialog) {
  if (HWND combo = GetDlgItem(dialog, kFileNameCombo)) {
    return combo;
  }
  return GetDlgItem(dialog, kFileNameEdit);
}

}  // namespace

std::optional<std::string> FileDialogName(HWND dialog) {
  HWND box = FileNameBox(dialog);
  if (box == nullptr) {
    return std::nullopt;
  }
  return Text(box);
}

bool SetFileDialogName(HWND dialog, std::string_view name) {
  HWND box = FileNameBox(dialog);
  return box != nullptr && SetText(box, name);
}

bool ConfirmFileDialog(HWND dialog) { return AnswerMessageBox(dialog, IDOK); }

bool CancelFileDialog(HWND dialog) { return AnswerMessageBox(dialog, IDCANCEL); }

// ---------------------------------------------------------------------------
// Controls

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

std::optional<std::string> Text(HWND window) {
  const std::optional<LRESULT> length = Send(window, WM_GETTEXTLENGTH);
  if (!length) {
    return std::nullopt;
  }
  // WM_GETTEXTLENGTH may overstate the length (it may count a conversion
  // between character sets); the copied count is exact.
  std::string text(static_cast<std::size_t>(*length) + 1, '\0');
  const std::optional<LRESULT> copied = Send(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                             reinterpret_cast<LPARAM>(text.data()));
  if (!copied) {
    return std::nullopt;
  }
  text.resize(std::min(static_cast<std::size_t>(*copied), text.size() - 1));
  return text;
}

std::optional<std::string> Text(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }

bool SetText(HWND window, std::string_view text) {
  const std::string terminated(text);
  const std::optional<LRESULT> result =
      Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
  return result && *result != 0;
}

bool SetText(HWND dialog, int id, std::string_view text) {
  return SetText(GetDlgItem(dialog, id), text);
}

std::optional<int> CheckState(HWND dialog, int id) {
  const std::optional<LRESULT> state = Send(GetDlgItem(dialog, id), BM_GETCHECK);
  if (!state) {
    return std::nullopt;
  }
  return static_cast<int>(*state);
}

bool IsEnabled(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  return control != nullptr && IsWindowEnabled(control);
}

bool IsVisible(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  return control != nullptr && IsWindowVisible(control);
}

std::optional<std::size_t> EditLimit(HWND dialog, int id) {
  const std::optional<LRESULT> limit = Send(GetDlgItem(dialog, id), EM_GETLIMITTEXT);
  if (!limit) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(*limit);
}

// CB_GETLBTEXT in its ANSI form comes back garbled across processes under
// Wine 8; the wide form is marshalled correctly.
std::optional<std::vector<std::string>> ComboItems(HWND combo) {
  const std::optional<LRESULT> count = SendWide(combo, CB_GETCOUNT);
  if (!count || *count < 0) {
    return std::nullopt;
  }
  std::vector<std::string> items;
  for (LRESULT i = 0; i < *count; ++i) {
    const std::optional<LRESULT> length = SendWide(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
    if (!length || *length < 0) {
      return std::nullopt;
    }
    std::wstring item(static_cast<std::size_t>(*length) + 1, L'\0');
    const std::optional<LRESULT> copied = SendWide(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                                   reinterpret_cast<LPARAM>(item.data()));
    if (!copied || *copied < 0) {
      return std::nullopt;
    }
    item.resize(std::min(static_cast<std::size_t>(*copied), item.size() - 1));
    items.push_back(Narrow(item));
  }
  return items;
}

std::optional<std::vector<std::string>> ComboItems(HWND dialog, int id) {
  return ComboItems(GetDlgItem(dialog, id));
}

std::optional<int> ComboSelection(HWND dialog, int id) {
  const std::optional<LRESULT> selection = Send(GetDlgItem(dialog, id), CB_GETCURSEL);
  if (!selection) {
    return std::nullopt;
  }
  return static_cast<int>(*selection);
}

HWND FocusedWindow(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
    return nullptr;
  }
  return info.hwndFocus;
}

int FocusedControlId(HWND dialog) {
  const HWND focus = FocusedWindow(dialog);
  // The edit inside a drop-down combo box has the focus for the combo box.
  for (HWND candidate = focus; candidate != nullptr && candidate != dialog;
       candidate = GetParent(candidate)) {
    if (GetParent(candidate) == dialog) {
      return GetDlgCtrlID(candidate);
    }
  }
  return 0;
}

const char* ReplyName(Reply reply) {
  switch (reply) {
    case Reply::kReturned:
      return "returned";
    case Reply::kTimedOut:
      return "timed out";
    case Reply::kFailed:
      break;
  }
  return "failed";
}

Reply Click(HWND button, Duration timeout) { return SendAndTell(button, BM_CLICK, 0, 0, timeout); }

Reply Click(HWND dialog, int id, Duration timeout) {
  return Click(GetDlgItem(dialog, id), timeout);
}

Reply SendSysCommand(HWND window, WPARAM command, Duration timeout) {
  return SendAndTell(window, WM_SYSCOMMAND, command, 0, timeout);
}

Reply SendCommand(HWND window, int id, Duration timeout) {
  return SendAndTell(window, WM_COMMAND, MAKEWPARAM(id, 0), 0, timeout);
}

// ---------------------------------------------------------------------------
// Keystrokes

namespace {

// The window or, while it shows a modal dialog, that dialog: both belong to
// the window's thread and take the keys meant for it.
bool InForeground(HWND window) {
  const HWND foreground = GetForegroundWindow();
  return foreground != nullptr &&
         (foreground == window || GetWindowThreadProcessId(foreground, nullptr) ==
                                      GetWindowThreadProcessId(window, nullptr));
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void AddKey(std::vector<INPUT>& inputs, WORD virtualKey, unsigned modifiers) {
  constexpr std::pair<unsigned, WORD> kModifierKeys[] = {
      {kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}};
  for (const auto& [modifier, key] : kModifierKeys) {
    if (modifiers & modifier) {
      inputs.push_back(KeyInput(key, false));
    }
  }
  inputs.push_back(KeyInput(virtualKey, false));
  inputs.push_back(KeyInput(virtualKey, true));
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (modifiers & it->first) {
      inputs.push_back(KeyInput(it->second, true));
    }
  }
}

void AddUnicode(std::vector<INPUT>& inputs, wchar_t character) {
  for (const bool up : {false, true}) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
    inputs.push_back(input);
  }
}

bool SendKeys(HWND window, std::vector<INPUT>& inputs) {
  if (!MakeForeground(window) || inputs.empty()) {
    return false;
  }
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

bool MakeForeground(HWND window, Duration timeout) {
  const HWND top = GetAncestor(window, GA_ROOT);
  return WaitUntil(
      [top] {
        if (InForeground(top)) {
          return true;
        }
        SetForegroundWindow(top);
        return false;
      },
      timeout);
}

bool PressKey(HWND window, WORD virtualKey, unsigned modifiers) {
  std::vector<INPUT> inputs;
  AddKey(inputs, virtualKey, modifiers);
  return SendKeys(window, inputs);
}

bool TypeText(HWND window, std::string_view text) {
  std::vector<INPUT> inputs;
  for (const char c : text) {
    const SHORT key = VkKeyScanA(c);
    if (key != -1) {
      unsigned modifiers = kNoModifier;
      const int shifts = (key >> 8) & 0xFF;
      if (shifts & 1) modifiers |= kShift;
      if (shifts & 2) modifiers |= kControl;
      if (shifts & 4) modifiers |= kAlt;
      AddKey(inputs, static_cast<WORD>(key & 0xFF), modifiers);
    } else {
      wchar_t wide = 0;
      MultiByteToWideChar(CP_ACP, 0, &c, 1, &wide, 1);
      AddUnicode(inputs, wide);
    }
  }
  return SendKeys(window, inputs);
}

}  // namespace driver
