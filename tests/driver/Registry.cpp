// Registry entries made and taken away with the system's reg.exe, as the
// installers and a player at the command line would make them.
#include <string_view>

#include "tests/driver/Driver.h"

namespace driver {

namespace {

// One argument as the run-time's splitter gives it back: in quotes, each
// quote escaped, and the backslashes before a quote or before the closing
// one doubled, so that a folder ending in one keeps it.
std::string Argument(std::string_view text) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  return quoted + '"';
}

std::string ViewSwitch(RegistryView view) {
  switch (view) {
    case RegistryView::kOwn:
      break;
    case RegistryView::k32:
      return " /reg:32";
    case RegistryView::k64:
      return " /reg:64";
  }
  return {};
}

std::string MachineKey(std::string_view key) { return Argument("HKLM\\" + std::string(key)); }

// reg.exe's exit status, or why there is none.
struct RegResult {
  std::optional<DWORD> exitCode;
  std::string error;
};

RegResult RunReg(const std::string& arguments) {
  Program reg;
  if (!reg.Start("reg.exe " + arguments)) {
    return {std::nullopt, reg.Error()};
  }
  const std::optional<DWORD> code = reg.WaitForExit();
  return {code, code ? std::string() : "reg.exe " + arguments + " did not end"};
}

bool Succeeds(const std::string& arguments, std::string& error) {
  const RegResult result = RunReg(arguments);
  if (result.exitCode == DWORD{0}) {
    return true;
  }
  error = result.exitCode
              ? "reg.exe " + arguments + " ended with " + std::to_string(*result.exitCode)
              : result.error;
  return false;
}

}  // namespace

bool MachineKeyExists(const std::string& key, RegistryView view) {
  return RunReg("query " + MachineKey(key) + ViewSwitch(view)).exitCode == DWORD{0};
}

bool MachineValueExists(const std::string& key, const std::string& value, RegistryView view) {
  return RunReg("query " + MachineKey(key) + " /v " + Argument(value) + ViewSwitch(view))
             .exitCode == DWORD{0};
}

MachineEntries::~MachineEntries() { RemoveAll(); }

bool MachineEntries::Add(const std::string& key, const std::string& value, const std::string& data,
                         const std::string& type, RegistryView view) {
  // The highest key on the way that is not there yet goes, with all below
  // it, when the entries are taken away.
  std::optional<std::string> firstMissing;
  for (std::size_t end = key.find('\\');; end = key.find('\\', end + 1)) {
    const std::string upTo = key.substr(0, end);
    if (!MachineKeyExists(upTo, view)) {
      firstMissing = upTo;
      break;
    }
    if (end == std::string::npos) {
      break;
    }
  }
  if (!firstMissing && MachineValueExists(key, value, view)) {
    error_ = "HKLM\\" + key + " already holds " + value;
    return false;
  }
  // Recorded first: a reg.exe that fails halfway may still have made the key.
  made_.push_back(firstMissing ? Made{*firstMissing, std::nullopt, view} : Made{key, value, view});
  return Succeeds("add " + MachineKey(key) + " /v " + Argument(value) + " /t " + type + " /d " +
                      Argument(data) + " /f" + ViewSwitch(view),
                  error_);
}

bool MachineEntries::RemoveAll() {
  bool removed = true;
  while (!made_.empty()) {
    const Made made = made_.back();
    made_.pop_back();
    const bool gone =
        made.value ? !MachineValueExists(made.key, *made.value, made.view) ||
                         Succeeds("delete " + MachineKey(made.key) + " /v " +
                                      Argument(*made.value) + " /f" + ViewSwitch(made.view),
                                  error_)
                   : !MachineKeyExists(made.key, made.view) ||
                         Succeeds("delete " + MachineKey(made.key) + " /f" + ViewSwitch(made.view),
                                  error_);
    removed = gone && removed;
  }
  return removed;
}

}  // namespace driver
