#include "tests/unit/resources/ResourceScript.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <span>
#include <utility>

namespace resources {

namespace {

enum class TokenKind { kIdentifier, kNumber, kString, kPunctuation };

struct Token {
  TokenKind kind;
  std::string text;  // a string's decoded bytes; otherwise the token as written
  long number = 0;
  bool isLong = false;
  int line = 0;

  bool Is(std::string_view punctuationOrWord) const {
    return kind != TokenKind::kString && text == punctuationOrWord;
  }
};

bool IsIdentifierStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsIdentifierPart(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Reads a decimal or 0x number with its suffixes; returns the characters used.
std::size_t ReadNumber(std::string_view text, long& value, bool& isLong) {
  std::size_t i = 0;
  int base = 10;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    i = 2;
  }
  value = 0;
  for (; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      break;
    }
    value = value * base + digit;
  }
  isLong = false;
  while (i < text.size() && std::string_view("LlUu").find(text[i]) != std::string_view::npos) {
    isLong = isLong || text[i] == 'L' || text[i] == 'l';
    ++i;
  }
  return i;
}

// Resource compilers take C's escapes in strings, and "" for a quote.
char Unescape(std::string_view text, std::size_t& i) {
  const char c = text[i++];
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'a':
      return '\a';
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    int value = c - '0';
    for (int digits = 1; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
         ++digits) {
      value = value * 8 + (text[i++] - '0');
    }
    return static_cast<char>(value);
  }
  return c;
}

std::vector<Token> Tokenize(std::string_view text, std::vector<std::string>& errors) {
  std::vector<Token> tokens;
  int line = 1;
  bool lineStart = true;
  std::size_t i = 0;
  auto skipLine = [&] {
    while (i < text.size() && text[i] != '\n') {
      ++i;
    }
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
      continue;
    }
    if (c == '#' && lineStart) {
      skipLine();
      continue;
    }
    lineStart = false;
    if (text.substr(i, 2) == "//") {
      skipLine();
      continue;
    }
    if (text.substr(i, 2) == "/*") {
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
      line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                          text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
      i = stop;
      continue;
    }
    Token token{TokenKind::kPunctuation, std::string(1, c), 0, false, line};
    if (c == '"') {
      token.kind = TokenKind::kString;
      token.text.clear();
      ++i;
      bool closed = false;
      while (i < text.size() && text[i] != '\n') {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            token.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (text[i] == '\\' && i + 1 < text.size()) {
          ++i;
          token.text += Unescape(text, i);
          continue;
        }
        token.text += text[i++];
      }
      if (!closed) {
        errors.push_back("line " + std::to_string(line) + ": string not closed on its line");
      }
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      token.kind = TokenKind::kNumber;
      const std::size_t length = ReadNumber(text.substr(i), token.number, token.isLong);
      token.text = std::string(text.substr(i, length));
      i += length;
    } else if (IsIdentifierStart(c)) {
      token.kind = TokenKind::kIdentifier;
      std::size_t end = i;
      while (end < text.size() && IsIdentifierPart(text[end])) {
        ++end;
      }
      token.text = std::string(text.substr(i, end - i));
      i = end;
    } else {
      ++i;
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool IsBlockStart(const Token& token) { return token.Is("BEGIN") || token.Is("{"); }
bool IsBlockEnd(const Token& token) { return token.Is("END") || token.Is("}"); }

// From a block's opening token to just past its matching end.
std::size_t SkipBlock(std::span<const Token> tokens, std::size_t i,
                      std::vector<std::string>& errors) {
  int depth = 0;
  const int line = tokens[i].line;
  for (; i < tokens.size(); ++i) {
    if (IsBlockStart(tokens[i])) {
      ++depth;
    } else if (IsBlockEnd(tokens[i]) && --depth == 0) {
      return i + 1;
    }
  }
  errors.push_back("line " + std::to_string(line) + ": block never ends");
  return tokens.size();
}

// A number, a known name, or either in parentheses or negated.
std::optional<long> Evaluate(std::span<const Token> tokens, const Symbols& symbols,
                             std::string& error) {
  if (tokens.empty()) {
    error = "empty expression";
    return std::nullopt;
  }
  if (tokens.size() >= 2 && tokens.front().Is("(") && tokens.back().Is(")")) {
    return Evaluate(tokens.subspan(1, tokens.size() - 2), symbols, error);
  }
  if (tokens.front().Is("-")) {
    const std::optional<long> value = Evaluate(tokens.subspan(1), symbols, error);
    return value ? std::optional<long>(-*value) : std::nullopt;
  }
  if (tokens.size() == 1 && tokens[0].kind == TokenKind::kNumber) {
    return tokens[0].number;
  }
  if (tokens.size() == 1 && tokens[0].kind == TokenKind::kIdentifier) {
    const auto found = symbols.find(tokens[0].text);
    if (found != symbols.end()) {
      return found->second;
    }
    error = "unknown identifier " + tokens[0].text;
    return std::nullopt;
  }
  error = "expression not understood";
  return std::nullopt;
}

std::vector<std::span<const Token>> SplitAtCommas(std::span<const Token> tokens) {
  std::vector<std::span<const Token>> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= tokens.size(); ++i) {
    if (i == tokens.size() || tokens[i].Is(",")) {
      parts.push_back(tokens.subspan(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// A statement in a block runs on over line ends that follow or precede a
// comma or a '|', the way long CONTROL statements are wrapped.
std::vector<std::span<const Token>> SplitStatements(std::span<const Token> body) {
  std::vector<std::span<const Token>> statements;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= body.size(); ++i) {
    const bool newStatement =
        i == body.size() || (body[i].line > body[i - 1].line && !body[i - 1].Is(",") &&
                             !body[i - 1].Is("|") && !body[i].Is(",") && !body[i].Is("|"));
    if (newStatement) {
      statements.push_back(body.subspan(start, i - start));
      start = i;
    }
  }
  return statements;
}

std::string Where(const Dialog& dialog, int line) {
  return "dialog " + dialog.name + " line " + std::to_string(line);
}

std::optional<Control> ReadControl(std::span<const Token> statement, const Dialog& dialog,
                                   const Symbols& symbols, std::vector<std::string>& errors) {
  const int line = statement.front().line;
  const auto args = SplitAtCommas(statement.subspan(1));
  if (args.size() < 8 || args.size() > 10) {
    errors.push_back(Where(dialog, line) + ": CONTROL takes text, id, class, style, x, y, " +
                     "width, height and optionally extended style and help id");
    return std::nullopt;
  }
  Control control{};
  control.line = line;
  if (args[0].size() == 1 && args[0][0].kind == TokenKind::kString) {
    control.text = args[0][0].text;
  } else if (args[0].size() == 1) {
    control.textIsResource = true;
  } else {
    errors.push_back(Where(dialog, line) + ": the text must be one string or resource id");
    return std::nullopt;
  }
  std::string error;
  const std::optional<long> id = Evaluate(args[1], symbols, error);
  if (!id) {
    errors.push_back(Where(dialog, line) + ": id: " + error);
    return std::nullopt;
  }
  control.id = *id;
  for (const Token& token : args[1]) {
    control.idName += token.text;
  }
  if (args[2].size() != 1 || args[2][0].kind != TokenKind::kString) {
    errors.push_back(Where(dialog, line) + ": the window class must be a string");
    return std::nullopt;
  }
  control.windowClass = args[2][0].text;
  // The compiler reads the styles from left to right; NOT clears a style
  // that was set before it.
  bool clearing = false;
  for (const Token& token : args[3]) {
    if (token.Is("NOT")) {
      clearing = true;
    } else if (token.kind == TokenKind::kIdentifier) {
      std::erase(control.styles, token.text);
      if (!clearing) {
        control.styles.push_back(token.text);
      }
      clearing = false;
    }
  }
  for (std::size_t i = 4; i < 8; ++i) {
    if (!Evaluate(args[i], symbols, error)) {
      errors.push_back(Where(dialog, line) + ": argument " + std::to_string(i + 1) + ": " + error);
      return std::nullopt;
    }
  }
  return control;
}

// Returns the index just past the dialog's END.
std::size_t ReadDialog(std::span<const Token> tokens, std::size_t i, const Symbols& symbols,
                       Script& script) {
  Dialog dialog{tokens[i].text, tokens[i].line, {}};
  std::size_t begin = i + 2;
  while (begin < tokens.size() && !IsBlockStart(tokens[begin])) {
    ++begin;
  }
  std::size_t end = begin + 1;
  while (end < tokens.size() && !IsBlockEnd(tokens[end])) {
    ++end;
  }
  if (end >= tokens.size()) {
    script.errors.push_back(Where(dialog, dialog.line) + ": no BEGIN ... END");
    return tokens.size();
  }
  for (std::span<const Token> statement :
       SplitStatements(tokens.subspan(begin + 1, end - begin - 1))) {
    if (statement.empty()) {
      continue;
    }
    if (!statement.front().Is("CONTROL")) {
      script.errors.push_back(Where(dialog, statement.front().line) + ": " +
                              statement.front().text +
                              " is not read here; write the control as a CONTROL statement");
      continue;
    }
    if (std::optional<Control> control = ReadControl(statement, dialog, symbols, script.errors)) {
      dialog.controls.push_back(std::move(*control));
    }
  }
  script.dialogs.push_back(std::move(dialog));
  return end + 1;
}

std::size_t ReadUserData(std::span<const Token> tokens, std::size_t i, const Symbols& symbols,
                         Script& script) {
  UserData data{tokens[i].text, tokens[i + 1].text, tokens[i].line, {}};
  const std::size_t end = SkipBlock(tokens, i + 2, script.errors);
  const std::size_t endToken = end - 1;
  for (std::span<const Token> item : SplitAtCommas(tokens.subspan(i + 3, endToken - (i + 3)))) {
    if (item.size() == 1 && item[0].kind == TokenKind::kString) {
      data.items.push_back({true, 0, false, item[0].text});
      continue;
    }
    std::string error;
    const std::optional<long> value = Evaluate(item, symbols, error);
    if (!value) {
      script.errors.push_back(data.name + " " + data.type + " line " +
                              std::to_string(item.empty() ? data.line : item[0].line) + ": " +
                              error);
      continue;
    }
    data.items.push_back({false, *value, item.size() == 1 && item[0].isLong, {}});
  }
  script.userData.push_back(std::move(data));
  return end;
}

bool IsStructuredType(const Token& token) {
  static const std::set<std::string, std::less<>> kTypes = {
      "ACCELERATORS", "DESIGNINFO",  "MENU",    "MENUEX",
      "STRINGTABLE",  "TEXTINCLUDE", "TOOLBAR", "VERSIONINFO"};
  return token.kind == TokenKind::kIdentifier && kTypes.contains(token.text);
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper;
}

std::string Quoted(const Control& control) {
  return "\"" + control.text + "\" (line " + std::to_string(control.line) + ")";
}

std::string Hex(long value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  unsigned long rest = static_cast<unsigned long>(value);
  do {
    digits.insert(digits.begin(), kDigits[rest % 16]);
    rest /= 16;
  } while (rest != 0);
  return "0x" + digits;
}

}  // namespace

bool Control::HasStyle(std::string_view style) const {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

const Dialog* Script::FindDialog(std::string_view name) const {
  for (const Dialog& dialog : dialogs) {
    if (dialog.name == name) {
      return &dialog;
    }
  }
  return nullptr;
}

std::vector<Define> ReadDefines(std::string_view header) {
  std::vector<Define> defines;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) {
      end = header.size();
    }
    const std::string_view line = header.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    std::vector<std::string> ignored;
    // Tokenize skips preprocessor lines, so read the line without its '#'.
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || line[hash] != '#') {
      continue;
    }
    std::vector<Token> tokens = Tokenize(line.substr(hash + 1), ignored);
    if (tokens.size() < 3 || !tokens[0].Is("define") || tokens[1].kind != TokenKind::kIdentifier) {
      continue;
    }
    std::string error;
    const std::optional<long> value =
        Evaluate(std::span<const Token>(tokens).subspan(2), Symbols{}, error);
    if (value) {
      defines.push_back({tokens[1].text, *value, lineNumber});
    }
  }
  return defines;
}

Symbols SymbolsOf(const std::vector<Define>& defines) {
  Symbols symbols = {{"IDOK", 1}, {"IDCANCEL", 2}};
  for (const Define& define : defines) {
    symbols[define.name] = define.value;
  }
  return symbols;
}

Script ReadScript(std::string_view text, const Symbols& symbols) {
  Script script;
  const std::vector<Token> all = Tokenize(text, script.errors);
  const std::span<const Token> tokens(all);
  std::size_t i = 0;
  while (i < tokens.size()) {
    const bool named =
        tokens[i].kind == TokenKind::kIdentifier || tokens[i].kind == TokenKind::kNumber;
    // A resource's name starts its line, so that the tail of the statement
    // before it is never taken for a name and a type.
    const bool startsLine = i == 0 || tokens[i].line > tokens[i - 1].line;
    if (IsBlockStart(tokens[i])) {
      i = SkipBlock(tokens, i, script.errors);
    } else if (named && i + 1 < tokens.size() &&
               (tokens[i + 1].Is("DIALOG") || tokens[i + 1].Is("DIALOGEX"))) {
      i = ReadDialog(tokens, i, symbols, script);
    } else if (named && i + 1 < tokens.size() && IsStructuredType(tokens[i + 1])) {
      i += 2;
      while (i < tokens.size() && !IsBlockStart(tokens[i])) {
        ++i;
      }
      if (i < tokens.size()) {
        i = SkipBlock(tokens, i, script.errors);
      }
    } else if (named && startsLine && i + 2 < tokens.size() &&
               tokens[i + 1].kind != TokenKind::kString &&
               tokens[i + 1].kind != TokenKind::kPunctuation && IsBlockStart(tokens[i + 2])) {
      i = ReadUserData(tokens, i, symbols, script);
    } else {
      ++i;
    }
  }
  return script;
}

std::optional<char> AccessKey(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') {
      continue;
    }
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return std::nullopt;
}

std::vector<std::string> FindIdClashes(const std::vector<Define>& defines) {
  std::vector<std::string> problems;
  // Kind and the number as the platform compares it -> the first name seen.
  std::map<std::pair<std::string, long>, const Define*> seen;
  const Define kIdOk{"IDOK", 1, 0};
  const Define kIdCancel{"IDCANCEL", 2, 0};
  seen[{"IDC_", 1}] = &kIdOk;
  seen[{"IDC_", 2}] = &kIdCancel;
  for (const Define& define : defines) {
    const std::string kind = define.name.substr(0, 4);
    if (kind != "IDC_" && kind != "IDD_" && kind != "IDS_" && kind != "IDR_" && kind != "IDM_") {
      continue;
    }
    long compared = define.value;
    if (kind == "IDC_") {
      compared &= 0xFFFF;
    } else if (kind == "IDM_") {
      if ((define.value & 0xF) != 0) {
        problems.push_back(define.name + " (" + Hex(define.value) +
                           ") sets the low four bits, which the platform keeps for itself");
      }
      if (define.value >= 0xF000) {
        problems.push_back(define.name + " (" + Hex(define.value) +
                           ") lies among the platform's own system commands");
      }
      compared &= 0xFFF0;
    }
    const auto [first, added] = seen.try_emplace({kind, compared}, &define);
    if (!added) {
      const Define& other = *first->second;
      problems.push_back(other.name +
                         (other.line != 0 ? " (line " + std::to_string(other.line) + ")" : "") +
                         " and " + define.name + " (line " + std::to_string(define.line) +
                         ") share the number " + std::to_string(compared));
    }
  }
  return problems;
}

std::vector<std::string> FindDuplicateControlIds(const Dialog& dialog) {
  std::vector<std::string> problems;
  std::map<long, const Control*> seen;
  for (const Control& control : dialog.controls) {
    const long id = control.id & 0xFFFF;
    if (id == 0xFFFF) {
      continue;  // IDC_STATIC: texts and frames that no code addresses
    }
    const auto [first, added] = seen.try_emplace(id, &control);
    if (!added) {
      problems.push_back("dialog " + dialog.name + ": " + first->second->idName + " (line " +
                         std::to_string(first->second->line) + ") and " + control.idName +
                         " (line " + std::to_string(control.line) + ") both have id " +
                         std::to_string(id));
    }
  }
  return problems;
}

std::vector<std::string> FindAccessKeyClashes(const Dialog& dialog) {
  std::vector<std::string> problems;
  std::map<char, const Control*> seen;
  for (const Control& control : dialog.controls) {
    const std::string windowClass = Upper(control.windowClass);
    const bool takesKey =
        windowClass == "BUTTON" ||
        (windowClass == "STATIC" && !control.textIsResource && !control.HasStyle("SS_NOPREFIX"));
    const std::optional<char> key = takesKey ? AccessKey(control.text) : std::nullopt;
    if (!key) {
      continue;
    }
    const auto [first, added] = seen.try_emplace(*key, &control);
    if (!added) {
      problems.push_back("dialog " + dialog.name + ": " + Quoted(*first->second) + " and " +
                         Quoted(control) + " both take Alt+" + std::string(1, *key));
    }
  }
  return problems;
}

}  // namespace resources
