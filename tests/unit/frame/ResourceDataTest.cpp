#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/DialogInit.h"
#include "frame/FileFilter.h"

namespace {

// One entry as the resource compiler writes it: little-endian id, message
// and length, then the data.
std::vector<std::uint8_t> Entry(std::uint16_t id, std::uint16_t message, const std::string& text,
                                bool terminated = true) {
  std::vector<std::uint8_t> bytes;
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
  };
  put(id, 2);
  put(message, 2);
  put(static_cast<std::uint32_t>(text.size() + (terminated ? 1 : 0)), 4);
  for (const char c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  if (terminated) {
    bytes.push_back(0);
  }
  return bytes;
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

const std::vector<std::uint8_t> kEnd = {0, 0};

TEST(DialogInit, ReadsEveryEntryUpToTheZeroInOrder) {
  const auto resource = Join({Entry(1012, 0x0403, "Episode 5 - (e6m1) Welcome to Your Life "),
                              Entry(1012, 0x0403, "Deathmatch - Area 15"), kEnd,
                              Entry(1012, 0x0403, "after the end")});
  const auto items = frame::ParseDialogInit(resource);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].controlId, 1012);
  EXPECT_EQ(items[0].message, frame::kDialogInitAddString);
  EXPECT_EQ(items[0].text, "Episode 5 - (e6m1) Welcome to Your Life ");
  EXPECT_EQ(items[1].text, "Deathmatch - Area 15");
}

TEST(DialogInit, StopsAtAnEntryThatRunsPastTheEnd) {
  auto resource = Join({Entry(1012, 0x0403, "whole"), Entry(1012, 0x0403, "cut short")});
  resource.erase(resource.end() - 4, resource.end());
  const auto items = frame::ParseDialogInit(resource);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "whole");

  const std::vector<std::uint8_t> halfHeader = {0xF4, 0x03, 0x03};
  EXPECT_TRUE(frame::ParseDialogInit(halfHeader).empty());
  EXPECT_TRUE(frame::ParseDialogInit({}).empty());
}

TEST(DialogInit, KeepsDataWithoutATerminatorWhole) {
  const auto resource = Join({Entry(7, 0x0403, "abc", false), kEnd});
  const auto items = frame::ParseDialogInit(resource);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "abc");
}

TEST(FileFilter, EveryBarBecomesAZeroAndTheListEndsInTwo) {
  using namespace std::string_literals;
  const std::pair<const char*, std::string> cases[] = {
      {"Batch files (*.bat)|*.bat||", "Batch files (*.bat)\0*.bat\0\0"s},
      {"Maps (*.MAP)|*.MAP|All Files (*.*)|*.*||",
       "Maps (*.MAP)\0*.MAP\0All Files (*.*)\0*.*\0\0"s},
      {"Blood.exe|Blood.exe", "Blood.exe\0Blood.exe\0\0"s},
      {"", "\0\0"s},
  };
  for (const auto& [filter, expected] : cases) {
    SCOPED_TRACE(filter);
    EXPECT_EQ(frame::ToPlatformFilter(filter), expected);
  }
}

}  // namespace
