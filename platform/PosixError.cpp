#include "platform/PosixError.h"

#include <cerrno>
#include <cstring>

namespace {

OsError::Kind KindOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return OsError::Kind::kMissing;
    case EEXIST:
    case ENOTEMPTY:
      return OsError::Kind::kNameTaken;
    case EBUSY:
    case ETXTBSY:
      return OsError::Kind::kInUse;
    case EACCES:
    case EPERM:
    case EROFS:
      return OsError::Kind::kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return OsError::Kind::kNoSpace;
    default:
      return OsError::Kind::kOther;
  }
}

}  // namespace

OsError PosixError(int error) {
  std::string text = std::strerror(error);
  if (!text.empty()) {
    text += '.';
  }
  return {KindOf(error), text, static_cast<std::uint32_t>(error)};
}
