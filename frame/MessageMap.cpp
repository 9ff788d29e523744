#include "frame/MessageMap.h"

namespace frame {

const MessageMapEntry* FindEntry(MessageMap map, const Message& message) {
  for (const MessageMapEntry& entry : map) {
    if (entry.message != message.id) {
      continue;
    }
    if (message.id != kCommandMessage) {
      return &entry;
    }
    const int controlId = static_cast<int>(message.wParam & 0xFFFF);
    const int notifyCode = static_cast<int>((message.wParam >> 16) & 0xFFFF);
    if (entry.controlId == controlId && entry.notifyCode == notifyCode) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace frame
