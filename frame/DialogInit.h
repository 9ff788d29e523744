// A dialog's initialisation data: a resource of type RT_DIALOG_INIT with the
// dialog's number, holding messages to send to its controls when it
// initialises (for a combo box, the items of its list). Each entry: 16-bit
// control id, 16-bit message, 32-bit length, then that many bytes; a zero id
// ends it.
#ifndef QUENTHRA_FRAME_DIALOGINIT_H
#define QUENTHRA_FRAME_DIALOGINIT_H

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frame/DialogInitFormat.h"

namespace frame {

inline constexpr unsigned kDialogInitResourceType = RT_DIALOG_INIT;
inline constexpr unsigned kDialogInitAddString = DIALOG_INIT_ADDSTRING;

struct DialogInitItem {
  int controlId;
  unsigned message;
  std::string text;  // the data without its terminating zero
};

// Stops at the terminating zero, or at an entry that runs past the end.
std::vector<DialogInitItem> ParseDialogInit(std::span<const std::uint8_t> resource);

}  // namespace frame

#endif
