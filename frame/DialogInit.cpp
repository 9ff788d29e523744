#include "frame/DialogInit.h"

namespace frame {

namespace {

// Resources are little-endian on every Windows machine, whatever reads them.
std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

}  // namespace

std::vector<DialogInitItem> ParseDialogInit(std::span<const std::uint8_t> resource) {
  constexpr std::size_t kHeaderSize = 2 + 2 + 4;
  std::vector<DialogInitItem> items;
  std::size_t at = 0;
  while (at + 2 <= resource.size()) {
    const std::uint32_t controlId = ReadLittleEndian(resource.subspan(at, 2));
    if (controlId == 0 || at + kHeaderSize > resource.size()) {
      break;
    }
    const std::uint32_t message = ReadLittleEndian(resource.subspan(at + 2, 2));
    const std::uint32_t length = ReadLittleEndian(resource.subspan(at + 4, 4));
    at += kHeaderSize;
    if (length > resource.size() - at) {
      break;
    }
    std::span<const std::uint8_t> data = resource.subspan(at, length);
    if (!data.empty() && data.back() == 0) {
      data = data.first(data.size() - 1);
    }
    items.push_back({static_cast<int>(static_cast<std::int16_t>(controlId)), message,
                     std::string(data.begin(), data.end())});
    at += length;
  }
  return items;
}

}  // namespace frame
