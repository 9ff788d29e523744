#include "platform/Win32SystemQueries.h"

#include <windows.h>

#include <vector>

std::string Win32SystemQueries::CurrentDirectory() {
  const DWORD length = GetCurrentDirectoryA(0, nullptr);
  std::vector<char> buffer(length + 1);
  const DWORD written = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  return std::string(buffer.data(), written);
}

std::string Win32SystemQueries::ProgramFolder() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return path.substr(0, path.find_last_of('\\') + 1);
}

std::string Win32SystemQueries::Environment(const std::string& name) {
  // The size asked for includes the ending zero; a variable may change
  // between the two calls, so the second one is checked as well.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
    if (size == 0) {
      return {};
    }
    std::string value(size, '\0');
    const DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), size);
    if (length < size) {
      value.resize(length);
      return value;
    }
  }
  return {};
}

bool Win32SystemQueries::RunsDosPrograms() {
  // Wine hands a DOS program to its DOSBox.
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

std::optional<std::string> Win32SystemQueries::MachineSetting(const std::string& key,
                                                              const std::string& value) {
  // A 32-bit installer writes into the 32-bit view, a 64-bit one into the
  // other; a 32-bit Windows has only the one, which both flags name.
  for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | view, &opened) !=
        ERROR_SUCCESS) {
      continue;
    }
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::string> text;
    if (RegQueryValueExA(opened, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
      std::string data(size + 1, '\0');
      DWORD read = size;
      if (RegQueryValueExA(opened, value.c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(data.data()), &read) == ERROR_SUCCESS) {
        // The stored text may or may not end in its zero.
        data.resize(read);
        while (!data.empty() && data.back() == '\0') {
          data.pop_back();
        }
        text = std::move(data);
      }
    }
    RegCloseKey(opened);
    if (text) {
      return text;
    }
  }
  return std::nullopt;
}
