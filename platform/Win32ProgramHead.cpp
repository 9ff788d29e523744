#include "platform/Win32ProgramHead.h"

#include <windows.h>

namespace {

// Reads until `size` bytes have come or the file has ended.
std::string ReadUpTo(HANDLE file, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    DWORD read = 0;
    if (!ReadFile(file, bytes.data() + got, static_cast<DWORD>(size - got), &read, nullptr) ||
        read == 0) {
      break;
    }
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::optional<ProgramHead> ReadProgramHead(const std::string& path) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  ProgramHead head;
  head.start = ReadUpTo(file, kProgramStartBytes);
  if (const std::optional<std::uint32_t> offset = NewHeaderOffset(head.start)) {
    LARGE_INTEGER at;
    at.QuadPart = *offset;
    if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
      head.newHeader = ReadUpTo(file, 4);
    }
  }
  CloseHandle(file);
  return head;
}
