#include "platform/Win32System.h"

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/Win32Error.h"

namespace {

// Time enough for a program that cannot run at all to end: under Wine a DOS
// program without an emulator to hand it to ends after about 0.1 s.
constexpr DWORD kBriefWaitMs = 1'000;

std::optional<std::uint32_t> ExitCodeIfEnded(HANDLE process) {
  DWORD code = 0;
  if (GetExitCodeProcess(process, &code) == 0 || code == STILL_ACTIVE) {
    return std::nullopt;
  }
  return code;
}

// FNV-1a: the mutex name must stay short whatever the folder's length, and
// only has to tell this machine's folders apart.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// One name for the folder however it was spelled: full, long and in one case,
// as the file system does not tell names apart by case.
std::string FolderKey(const std::string& folder) {
  std::string key = folder;
  const DWORD length = GetLongPathNameA(folder.c_str(), nullptr, 0);
  if (length > 0) {
    std::vector<char> buffer(length);
    const DWORD written = GetLongPathNameA(folder.c_str(), buffer.data(), length);
    if (written > 0 && written < length) {
      key.assign(buffer.data(), written);
    }
  }
  for (char& c : key) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace

bool Win32FileSystem::IsFile(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

OsStatus Win32FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing target.
  if (MoveFileExA(from.c_str(), to.c_str(), 0) == 0) {
    return OsStatus::Failure(LastWin32Error());
  }
  return OsStatus::Success();
}

ProgramRunner::Result Win32ProgramRunner::Run(const std::string& commandLine, Wait wait) {
  // CreateProcess splits off the program as WinExec does, honouring the
  // quotes around a path with blanks, and may write into the buffer.
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    return {OsStatus::Failure(LastWin32Error()), std::nullopt};
  }
  CloseHandle(process.hThread);

  switch (wait) {
    case Wait::kNo:
      break;
    case Wait::kBriefly:
      WaitForSingleObject(process.hProcess, kBriefWaitMs);
      break;
    case Wait::kUntilEnded:
      WaitForSingleObject(process.hProcess, INFINITE);
      break;
  }
  Result result{OsStatus::Success(),
                wait == Wait::kNo ? std::nullopt : ExitCodeIfEnded(process.hProcess)};
  CloseHandle(process.hProcess);
  return result;
}

Win32FolderLock::~Win32FolderLock() { Release(); }

bool Win32FolderLock::TryHold() {
  if (mutex_ != nullptr) {
    return true;
  }
  // Local\: the processes that share a folder's art are one user's.
  const std::uint64_t folder = Hash(FolderKey(CurrentFolder()));
  char name[64];
  wsprintfA(name, "Local\\Quenthra-art-%08lx%08lx", static_cast<unsigned long>(folder >> 32),
            static_cast<unsigned long>(folder & 0xFFFFFFFFu));
  const HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
  if (mutex == nullptr) {
    // Without a lock to take, say "free": refusing would keep this folder's
    // art from ever being swapped back at start-up.
    return true;
  }
  // WAIT_ABANDONED: the holder ended without releasing; the mutex is ours.
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return false;
  }
  mutex_ = mutex;
  return true;
}

void Win32FolderLock::Release() {
  if (mutex_ != nullptr) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
}

std::string CurrentFolder() {
  const DWORD length = GetCurrentDirectoryA(0, nullptr);
  std::vector<char> buffer(length + 1);
  const DWORD written = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  return std::string(buffer.data(), written);
}

bool SystemRunsDosPrograms() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr) {
    return true;
  }
  BOOL wow64 = FALSE;
  if (IsWow64Process(GetCurrentProcess(), &wow64) == 0) {
    wow64 = FALSE;
  }
  // A 32-bit program on a 64-bit Windows: no virtual DOS machine there.
  return wow64 == FALSE;
}
