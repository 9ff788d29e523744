// OsError: why the operating system refused an operation, kept as the
// system's own words and as a kind, so that the program can explain the
// common cases in a player's terms and fall back on the system's for the
// rest. OsStatus is the outcome of an operation that gives nothing else.
#ifndef QUENTHRA_CORE_OSERROR_H
#define QUENTHRA_CORE_OSERROR_H

#include <cstdint>
#include <optional>
#include <string>

struct OsError {
  enum class Kind {
    kMissing,       // no such file or folder
    kNameTaken,     // the new name is already there
    kInUse,         // another program holds the file open
    kAccessDenied,  // read-only, or not the user's to change
    kNoSpace,       // the disk is full
    kCannotRun,     // the system has nothing to run this kind of program with
    kIsFolder,      // a folder stands where a file is to be written
    kNotAFile,      // a device, a pipe or another thing that is no plain file stands there
    kOther,
  };
  Kind kind = Kind::kOther;
  // One sentence, as the system words it: "The system cannot find the file
  // specified."
  std::string text;
  // The system's own number for it, as the system reported it; 0 when
  // there is none. Nothing decides by it: the kind says what it means.
  std::uint32_t code = 0;
};

struct OsStatus {
  std::optional<OsError> error;  // none on success

  bool Ok() const { return !error.has_value(); }
  static OsStatus Success() { return {}; }
  static OsStatus Failure(OsError why) { return {std::move(why)}; }
};

#endif
