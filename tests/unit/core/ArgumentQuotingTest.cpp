// Each value written for a reader of a line reads back through a model of
// that reader exactly: one word for a splitter, whatever it holds, with the
// words before and after it untouched; the whole line for the command
// interpreter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ArgumentQuoting.h"
#include "tests/unit/support/PortOracle.h"

namespace {

// Everything that one splitter or another reads otherwise than as a
// character: blanks, quotes, backslashes before a quote and at the end,
// a tab, a leading switch character.
const std::string kAwkwardValues[] = {
    "plain",
    "two words",
    "",
    " ",
    "a\"b",
    "\"",
    "\"\"",
    R"(ends\)",
    R"(ends in two\\)",
    R"(ends with blank\)",
    R"(Cal eb\)",
    R"(\"x\")",
    R"(a\\"b)",
    R"(\)",
    R"(\ \)",
    R"(" \)",
    "tab\there",
    "\t",
    "trailing blank ",
    " leading blank",
    "-x",
    "/x y",
    "+quit",
    R"(C:\My Maps\e1m1.map)",
    R"(\\server\share\)",
};

struct SplitterCase {
  Splitter splitter;
  const char* name;
  std::vector<std::string> (*split)(std::string_view);
};

const SplitterCase kSplitters[] = {
    {Splitter::kRunTime, "the run-time", oracle::SplitLikeTheRunTime},
    {Splitter::kBuildPorts, "the Build ports", oracle::SplitLikeThePorts},
};

TEST(QuotedArgument, EveryValueReadsBackExactlyByItsSplitter) {
  for (const SplitterCase& c : kSplitters) {
    for (const std::string& value : kAwkwardValues) {
      SCOPED_TRACE(std::string(c.name) + ": [" + value + "]");
      const std::string word = QuotedArgument(c.splitter, value);
      // Alone at the end of the line, and between two switches.
      EXPECT_EQ(c.split("p.exe " + word), (std::vector<std::string>{"p.exe", value})) << word;
      EXPECT_EQ(c.split("p.exe -a " + word + " -b"),
                (std::vector<std::string>{"p.exe", "-a", value, "-b"}))
          << word;
    }
  }
}

// Quotes only where they are needed, so that the command box shows the
// line as a player would write it.
TEST(QuotedArgument, QuotesOnlyWhatWouldSplitOrVanish) {
  EXPECT_EQ(BuildPortArgument("plain"), "plain");
  EXPECT_EQ(BuildPortArgument(R"(C:\Blood\)"), R"(C:\Blood\)");
  EXPECT_EQ(BuildPortArgument("tab\there"), "tab\there");
  EXPECT_EQ(BuildPortArgument("Caleb Jr"), R"("Caleb Jr")");
  EXPECT_EQ(BuildPortArgument(R"(Cal eb\)"), R"("Cal eb"\)");
  EXPECT_EQ(BuildPortArgument(R"(a"b)"), R"("a\"b")");
  EXPECT_EQ(BuildPortArgument(""), R"("")");
  EXPECT_EQ(RunTimeArgument("plain"), "plain");
  EXPECT_EQ(RunTimeArgument("tab\there"), "\"tab\there\"");
  EXPECT_EQ(RunTimeArgument(R"(Cal eb\)"), R"("Cal eb\\")");
  EXPECT_EQ(RunTimeArgument(R"(a\"b)"), R"("a\\\"b")");
}

// The run-time's quoting is not the ports': what it writes for a name that
// ends in a backslash takes the next switch into the name.
TEST(QuotedArgument, TheRunTimesQuotingDoesNotReadBackForThePorts) {
  EXPECT_EQ(
      oracle::SplitLikeThePorts("p.exe -pname " + RunTimeArgument(R"(Cal eb\)") + " -skill 4"),
      (std::vector<std::string>{"p.exe", "-pname", R"(Cal eb\" -skill 4)"}));
}

// ---------------------------------------------------------------------------
// The command interpreter of a batch file

struct EscapeCase {
  std::string line;
  std::string forBatchFile;
};

TEST(BatchFileLine, EscapesOperatorsOutsideQuotesAndEveryPercent) {
  const EscapeCase kCases[] = {
      {"", ""},
      {R"(C:\GAMES\BLOOD\blood.exe -nodudes -pname Zed -skill 4)",
       R"(C:\GAMES\BLOOD\blood.exe -nodudes -pname Zed -skill 4)"},
      {R"("C:\Program Files\Blood\blood.exe" -nocd)",
       R"("C:\Program Files\Blood\blood.exe" -nocd)"},
      {"blood.exe -art a&b.art", "blood.exe -art a^&b.art"},
      {"a|b<c>d", "a^|b^<c^>d"},
      {"&&||", "^&^&^|^|"},
      {"^", "^^"},
      {"a^&b", "a^^^&b"},
      // Quoted stretches are literal to the interpreter, carets included.
      {R"("C:\A&B|C^D\blood.exe" -art x&y)", R"("C:\A&B|C^D\blood.exe" -art x^&y)"},
      {R"(a"b&c"d&e)", R"(a"b&c"d^&e)"},
      {R"(a""&b)", R"(a""^&b)"},
      {R"("a&b)", R"("a&b)"},
      // A batch file expands %, inside quotes too.
      {"-pname 100%", "-pname 100%%"},
      {"%PATH%", "%%PATH%%"},
      {R"("%x%" %y)", R"("%%x%%" %%y)"},
      {"%&%", "%%^&%%"},
  };
  for (const EscapeCase& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EscapeForBatchFile(c.line), c.forBatchFile);
  }
}

// The interpreter ends a command's name at ; , = ( ) as at a blank: a
// program whose path holds one is quoted, and only the program; the rest
// of the line is escaped as before, the quotes then making the head's
// operators literal.
TEST(BatchFileLine, QuotesTheProgramWhereTheInterpreterWouldEndItsName) {
  const EscapeCase kCases[] = {
      {R"(C:\GAMES\BLOOD\blood.exe -skill 4)", R"(C:\GAMES\BLOOD\blood.exe -skill 4)"},
      {R"(C:\g\a;b\blood.exe -skill 4)", R"("C:\g\a;b\blood.exe" -skill 4)"},
      {R"(C:\g\a,b\blood.exe)", R"("C:\g\a,b\blood.exe")"},
      {R"(C:\g\a=b\setup.exe -net)", R"("C:\g\a=b\setup.exe" -net)"},
      {R"(C:\g\x(1)\blood.exe -pname a;b)", R"("C:\g\x(1)\blood.exe" -pname a;b)"},
      {R"(C:\g\R&D;1\blood.exe -pname R&D)", R"("C:\g\R&D;1\blood.exe" -pname R^&D)"},
      {R"(C:\g\100%;\blood.exe)", R"("C:\g\100%%;\blood.exe")"},
      // Quoted already, for its blanks.
      {R"("C:\My Games\a;b\blood.exe" -nocd)", R"("C:\My Games\a;b\blood.exe" -nocd)"},
      // What follows the program is the game's own, quoted or not.
      {R"(C:\GAMES\BLOOD\blood.exe -pname a=b,c)", R"(C:\GAMES\BLOOD\blood.exe -pname a=b,c)"},
      {"popd", "popd"},
      {"", ""},
  };
  for (const EscapeCase& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(BatchFileCommand(c.line), c.forBatchFile);
  }
}

TEST(BatchFileLine, ALineBreakIsEitherHalfOfOne) {
  EXPECT_FALSE(HoldsLineBreak("blood.exe -pname Zed\t-skill 4"));
  EXPECT_TRUE(HoldsLineBreak("blood.exe -pname a\r\nb"));
  EXPECT_TRUE(HoldsLineBreak("blood.exe -pname a\nb"));
  EXPECT_TRUE(HoldsLineBreak("blood.exe -pname a\r"));
}

// How the interpreter reads a line back: a caret outside quotes takes the
// next character literally, a bare operator outside quotes is an operator
// (no value then), quotes switch quoting and stay in the text.
std::optional<std::string> AsInterpreterReadsIt(std::string_view line) {
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '^') {
      if (++i == line.size()) {
        return std::nullopt;
      }
      text += line[i];
      continue;
    } else if (!quoted && std::string_view("&|<>").find(c) != std::string_view::npos) {
      return std::nullopt;
    }
    text += c;
  }
  return text;
}

// A batch file's first pass turns %% into % before anything else.
std::optional<std::string> AsBatchFileReadsIt(std::string_view line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '%') {
      if (i + 1 == line.size() || line[i + 1] != '%') {
        return std::nullopt;
      }
      ++i;
    }
    text += line[i];
  }
  return AsInterpreterReadsIt(text);
}

// Every line of up to five characters over the characters that matter: the
// interpreter must get back exactly the line that was escaped.
TEST(BatchFileLine, InterpreterReadsBackTheOriginalLine) {
  const std::string_view kAlphabet = "a &|<>^\"%";
  std::vector<std::string> lines = {""};
  for (std::size_t length = 1, from = 0; length <= 5; ++length) {
    const std::size_t to = lines.size();
    for (std::size_t i = from; i < to; ++i) {
      for (const char c : kAlphabet) {
        lines.push_back(lines[i] + c);
      }
    }
    from = to;
  }
  for (const std::string& line : lines) {
    SCOPED_TRACE("[" + line + "]");
    EXPECT_EQ(AsBatchFileReadsIt(EscapeForBatchFile(line)), line);
  }
}

}  // namespace
