// A reader for the part of the resource script language that Quenthra's
// resources are written in, and the checks made on what it reads: numbers
// that two identifiers share where they would meet, control ids used twice in
// a dialog, access keys that clash within a dialog.
//
// It understands the #define lines of a header, DIALOG and DIALOGEX blocks
// whose controls are generic CONTROL statements, and user-data blocks of
// numbers and strings. Any other statement inside a dialog is reported as an
// error rather than skipped, so that a check never passes over a control it
// did not read.
#ifndef QUENTHRA_TESTS_UNIT_RESOURCES_RESOURCESCRIPT_H
#define QUENTHRA_TESTS_UNIT_RESOURCES_RESOURCESCRIPT_H

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

struct Define {
  std::string name;
  long value;
  int line;
};

// The #define lines whose value is a number: decimal or hexadecimal,
// negative, in parentheses. Other lines and other defines are passed over.
std::vector<Define> ReadDefines(std::string_view header);

using Symbols = std::map<std::string, long, std::less<>>;

// The defines as a lookup table, with the dialog manager's own commands
// IDOK and IDCANCEL, which the scripts use without defining them.
Symbols SymbolsOf(const std::vector<Define>& defines);

struct Control {
  std::string text;     // the caption as the program shows it, escapes decoded
  bool textIsResource;  // the caption is a resource number (an icon), not text
  std::string idName;   // the id as written
  long id;
  std::string windowClass;
  std::vector<std::string> styles;  // the style names that are set, NOT ones left out
  int line;

  bool HasStyle(std::string_view style) const;
};

struct Dialog {
  std::string name;
  int line;
  std::vector<Control> controls;
};

struct UserData {
  std::string name;
  std::string type;
  int line;
  // Every item in order: a number as its value, a string as its bytes.
  struct Item {
    bool isString;
    long number;
    bool isLong;  // a number written with the L suffix, stored in 32 bits
    std::string bytes;
  };
  std::vector<Item> items;
};

struct Script {
  std::vector<Dialog> dialogs;
  std::vector<UserData> userData;
  std::vector<std::string> errors;

  const Dialog* FindDialog(std::string_view name) const;
};

// Reads the dialogs and the user-data blocks of a resource script; other
// top-level statements and blocks are passed over. Preprocessor lines are
// skipped, so an #included script is not read.
Script ReadScript(std::string_view script, const Symbols& symbols);

// The access key a caption gives its control: the character after a single
// '&', upper-cased. "&&" stands for an ampersand and gives none.
std::optional<char> AccessKey(std::string_view caption);

// Two identifiers of one kind (IDC_, IDD_, IDS_, IDR_, IDM_) with the same
// number, compared as the platform compares them: control ids by the 16 bits
// that a command message carries, and against IDOK and IDCANCEL, which the
// dialog manager sends for Enter and Escape; system commands by the bits
// left after the platform's low four, which must be zero and below the
// platform's own commands.
std::vector<std::string> FindIdClashes(const std::vector<Define>& defines);

// Controls of one dialog that share an id; IDC_STATIC may repeat.
std::vector<std::string> FindDuplicateControlIds(const Dialog& dialog);

// Controls of one dialog whose access keys are the same letter, whatever the
// case. Buttons and static texts have access keys; static texts with
// SS_NOPREFIX show their ampersands and have none.
std::vector<std::string> FindAccessKeyClashes(const Dialog& dialog);

}  // namespace resources

#endif
