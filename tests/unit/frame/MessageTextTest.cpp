#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "frame/MessageText.h"

namespace {

using frame::BreakLongRuns;

constexpr std::size_t kLimit = 20;

// What the box will wrap at of its own accord.
bool Breaks(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the result holds a line end that the text did not: walking both
// in step, every character of the text must come in its order, and only
// line ends come besides.
testing::AssertionResult InsertedBreaks(const std::string& text, const std::string& result,
                                        std::vector<std::size_t>& inserted) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (at < text.size() && result[i] == text[at]) {
      ++at;
    } else if (result[i] == '\n') {
      inserted.push_back(i);
    } else {
      return testing::AssertionFailure() << "at " << i << " the result holds '" << result[i]
                                         << "' where the text holds something else";
    }
  }
  if (at != text.size()) {
    return testing::AssertionFailure() << "the result lacks the text from " << at << " on";
  }
  return testing::AssertionSuccess();
}

struct WrapCase {
  const char* name;
  std::string text;
  std::size_t breaks;  // how many line ends are put in
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

const std::string kFolderNames = std::string(R"(C:\Games\)") + "Long folder name" +
                                 R"(\and\another\)" + std::string(15, 'q') + R"(\blood.exe)";

const WrapCase kWrapCases[] = {
    {"Empty", "", 0},
    {"ShortWords", "The batch file could not be written.", 0},
    {"ARunAtTheLimit", std::string(kLimit, 'x'), 0},
    {"ARunOneOver", std::string(kLimit + 1, 'x'), 1},
    {"ABlankSeparatedTextOfAnyLength", std::string(200, 'a').replace(10, 200, 200, ' '), 0},
    // The 282-character game folder a player had, and its program.
    {"ALongPath",
     R"(C:\Games\)" + std::string(50, 'a') + R"(\bb\)" + std::string(12, 'c') + R"(\dd\)" +
         std::string(200, 'e') + R"(\blood.exe)",
     15},
    {"AFolderOnEachLimit",
     R"(C:\)" + std::string(16, 'f') + R"(\)" + std::string(19, 'g') + R"(\)" +
         std::string(19, 'h') + R"(\x.exe)",
     3},
    {"SlashesToo", "C:/" + std::string(30, 's') + "/" + std::string(10, 't') + "/blood.exe", 3},
    {"ANetworkPath", R"(\\server\share\)" + std::string(40, 'n') + R"(\blood.exe)", 3},
    {"APathInQuotesAfterWords",
     "DOS cannot open the map file \"" + std::string(15, 'm') + R"(\)" + std::string(15, 'm') +
         ".MAP\": a DOS name has one to eight characters.",
     2},
    {"LongRunsOnSeveralLines",
     "Quenthra could not start the game program\n" + std::string(45, 'p') +
         "\n\nTo choose another game folder, delete the file \"blood\" in " + std::string(25, 'r') +
         R"(\)" + std::string(25, 'r'),
     5},
    {"BlanksInsideAPath", "C:\\Program Files\\" + kFolderNames, 2},
};

class BreakLongRunsTest : public testing::TestWithParam<WrapCase> {};

TEST_P(BreakLongRunsTest, KeepsEveryRunWithinTheLimitAndBreaksAfterSeparators) {
  const std::string& text = GetParam().text;
  const std::string result = BreakLongRuns(text, kLimit);

  std::vector<std::size_t> inserted;
  ASSERT_TRUE(InsertedBreaks(text, result, inserted)) << result;
  EXPECT_EQ(inserted.size(), GetParam().breaks) << result;

  // No run the box cannot break is over the limit.
  std::size_t run = 0;
  for (const char c : result) {
    run = Breaks(c) ? 0 : run + 1;
    EXPECT_LE(run, kLimit) << result;
  }

  for (const std::size_t at : inserted) {
    // The piece before the break, back to where the box could break.
    std::size_t start = at;
    while (start > 0 && !Breaks(result[start - 1])) {
      --start;
    }
    const std::string piece = result.substr(start, at - start);
    ASSERT_FALSE(piece.empty()) << result;
    // After a separator, as late as the limit allows; where the piece
    // holds none, the limit is where it breaks.
    std::size_t next = at + 1;
    while (next < result.size() && !Breaks(result[next]) && !IsSeparator(result[next])) {
      ++next;
    }
    if (piece.find_first_of("\\/") != std::string::npos) {
      EXPECT_TRUE(IsSeparator(piece.back())) << piece;
      const bool nextFits =
          next < result.size() && IsSeparator(result[next]) && piece.size() + (next - at) <= kLimit;
      EXPECT_FALSE(nextFits) << piece << " could have gone on to the next separator";
    } else {
      EXPECT_EQ(piece.size(), kLimit) << piece;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, BreakLongRunsTest, testing::ValuesIn(kWrapCases),
                         [](const testing::TestParamInfo<WrapCase>& c) { return c.param.name; });

TEST(BreakLongRuns, TheBoxLimitKeepsAPathOfUsualLengthWhole) {
  const std::string path = R"(C:\Program Files (x86)\Steam\steamapps\common\Blood\blood.exe)";
  EXPECT_EQ(BreakLongRuns("Quenthra could not start\n" + path),
            "Quenthra could not start\n" + path);
  EXPECT_EQ(BreakLongRuns(std::string(300, 'z')).find('\n'), frame::kMessageRunLimit);
}

}  // namespace
