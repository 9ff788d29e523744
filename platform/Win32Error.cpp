#include "platform/Win32Error.h"

#include <string>

namespace {

OsError::Kind KindOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return OsError::Kind::kMissing;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return OsError::Kind::kNameTaken;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return OsError::Kind::kInUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return OsError::Kind::kAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return OsError::Kind::kNoSpace;
    default:
      return OsError::Kind::kOther;
  }
}

std::string SystemText(DWORD code) {
  // Inserts are ignored: some messages hold a "%1" for a name that only the
  // caller knows, and FormatMessage would otherwise read arguments that
  // were never passed.
  char* buffer = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length > 0 && buffer != nullptr ? std::string(buffer, length) : std::string();
  LocalFree(buffer);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  if (text.empty()) {
    text = "Error " + std::to_string(code) + ".";
  }
  return text;
}

}  // namespace

OsError Win32Error(DWORD code) { return {KindOf(code), SystemText(code), code}; }

OsError LastWin32Error() { return Win32Error(GetLastError()); }
