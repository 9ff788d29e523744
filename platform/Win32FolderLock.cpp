#include "platform/Win32FolderLock.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Win32SystemQueries.h"

namespace {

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

// The folder's full path, without a separator at its end but at a drive's
// root, as the current directory is written: a relative folder, or none,
// is the current directory's.
std::string FullPath(const std::string& folder) {
  if (folder.empty()) {
    return Win32SystemQueries::CurrentDirectory();
  }
  const DWORD length = GetFullPathNameA(folder.c_str(), 0, nullptr, nullptr);
  std::vector<char> buffer(length + 1);
  const DWORD written =
      GetFullPathNameA(folder.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  std::string path =
      written > 0 && written < buffer.size() ? std::string(buffer.data(), written) : folder;
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) {
    path.pop_back();
  }
  return path;
}

// One name for the folder however it was spelled: full, long and in one case,
// as the file system does not tell names apart by case. The short names
// the system makes up all hold a '~'; the long name of a path without one
// is the path itself, and asking the disk for it would search a folder for
// each name of the path at every start.
std::string FolderKey(const std::string& folder) {
  std::string key = folder;
  const DWORD length =
      folder.find('~') != std::string::npos ? GetLongPathNameA(folder.c_str(), nullptr, 0) : 0;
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

Win32FolderLock::~Win32FolderLock() {
  Release();
  Close();
}

bool Win32FolderLock::TryHold(const std::string& folder) {
  if (held_) {
    return true;
  }
  // Made full from the text alone, without a look at the disk.
  std::string full = FullPath(folder);
  if (mutex_ == nullptr || full != folder_) {
    Close();
    // Local\: the processes that share a folder's art are one user's.
    const std::uint64_t key = Hash(FolderKey(full));
    char name[64];
    wsprintfA(name, "Local\\Quenthra-art-%08lx%08lx", static_cast<unsigned long>(key >> 32),
              static_cast<unsigned long>(key & 0xFFFFFFFFu));
    mutex_ = CreateMutexA(nullptr, FALSE, name);
    if (mutex_ == nullptr) {
      // Without a lock to take, say "free": refusing would keep this
      // folder's art from ever being swapped back at start-up.
      return true;
    }
    folder_ = std::move(full);
  }
  // WAIT_ABANDONED: the holder ended without releasing; the mutex is ours.
  const DWORD waited = WaitForSingleObject(mutex_, 0);
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  return held_;
}

void Win32FolderLock::Release() {
  if (held_) {
    ReleaseMutex(mutex_);
    held_ = false;
  }
}

void Win32FolderLock::Close() {
  if (mutex_ != nullptr) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
}
