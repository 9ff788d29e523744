// ArgumentQuoting: how each value goes onto a line so that whatever reads
// the line gives it back exactly, one reader at a time. Windows hands a
// program its line whole, and each program splits it into words itself,
// not all by the same rule: most take the C run-time's; NBlood and
// NotBlood split it by a rule of their own (the Build engine's), under
// which the run-time's quoting of a value that ends in a backslash
// swallows the rest of the line; DOSBox 0.74 is read by two splitters at
// once, and then runs each -c command as a line of its start-up. Before
// any of them the system splits the program off the line's head, and a
// batch file's line passes through the command interpreter first.
//
//   line += ' ' + QuotedArgument(Splitter::kBuildPorts, "Cal eb\\");   // "Cal eb"\ .
//   text += BatchFileCommand(line);                                   // for a batch file
#ifndef QUENTHRA_CORE_ARGUMENTQUOTING_H
#define QUENTHRA_CORE_ARGUMENTQUOTING_H

#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// A program's own splitter.

// The rule by which a program splits its command line into words.
enum class Splitter {
  // The C run-time's: blanks and tabs separate words outside quotes; a
  // quote opens or closes quoting; 2n backslashes before a quote are n and
  // the quote counts, 2n+1 are n and a literal quote; other backslashes are
  // themselves.
  kRunTime,
  // NBlood's and NotBlood's: outside quotes only a blank separates words (a
  // tab is a character like any other); a quote opens quoting, and inside
  // it closes it, ending the word where a blank follows; a backslash right
  // before a quote is dropped and the quote is a character; every other
  // backslash is itself.
  kBuildPorts,
};

// A value as one word of a command line that `splitter` reads back exactly.
// Quoted only where it must be: when it holds a blank or a quote, or is
// empty, and for the run-time also a tab.
std::string QuotedArgument(Splitter splitter, std::string_view value);

// The same, by the C run-time's rule.
std::string RunTimeArgument(std::string_view value);

// The same, by the Build ports' rule. The closing quote goes before any
// backslashes that end the value, which stand after it unquoted: written
// inside, the last one would make the closing quote a character.
std::string BuildPortArgument(std::string_view value);

// ---------------------------------------------------------------------------
// The program at the line's head, which the system splits off: it takes
// the name to the first blank, or to the closing quote, with no escape
// inside; a path holds no quote.

// The text between quotes, as it is.
std::string InQuotes(std::string_view text);

// The program as the line begins with it: in quotes when it holds a blank,
// which would otherwise split the path into several arguments.
std::string LineHead(std::string_view program);

// ---------------------------------------------------------------------------
// DOSBox. Two parsers read its line. First the line is split into DOSBox's
// arguments: by the C run-time's rules, or, in DOSBox 0.74 for Windows, by
// SDL's own splitter. They agree on \" inside quotes as a quote of the
// argument, but not on backslashes before a quote, so the line never has
// one there. Then DOSBox runs each -c command as a line of its start-up
// batch file: % starts a variable unless doubled, < > | redirect, and a
// trailing blank is dropped.

// An argument as both splitters read it back: quoted only where it would
// split or vanish without quotes, a quote inside given the backslash
// before it. No backslash may come right before a quote or at the end of a
// value that is quoted: the two read it differently.
std::string DosBoxArgument(std::string_view argument);

// Text as a line of DOSBox's start-up takes it: % begins a variable there
// unless doubled.
std::string DoublePercents(std::string_view text);

// A folder or a file as a word of a drive's mount in DOSBox's start-up:
// as it is, unless it holds a blank; then in quotes, without the
// separators that end it (one before the closing quote would make a quote
// of it in the line DOSBox is handed, and mount takes a folder without
// them anyway). A drive's root needs its separator, but holds no blank.
std::string DosBoxMountWord(std::string_view source);

// ---------------------------------------------------------------------------
// The command interpreter, which reads a batch file's lines. It takes
// & | < > ^ as its own operators and expands %: a file name that holds one
// of them would otherwise cut the game's command line short or run a
// second command; escaped, the game receives exactly the composed line.

// The command line as a line of a batch file: the interpreter's operators
// escaped by carets outside quoted stretches, which it takes literally, and
// every % doubled, quoted or not.
std::string EscapeForBatchFile(std::string_view commandLine);

// The same, with the program at the line's head put in quotes where the
// interpreter would end its name early: at ; , = ( or ), which it takes as
// it takes a blank there. The program gets the line Play gives it; only its
// own name, which the run-time hands over without quotes, is quoted.
std::string BatchFileCommand(std::string_view commandLine);

// Whether the text holds a carriage return or a line feed. A batch file's
// line cannot carry either: the interpreter runs what follows as a command
// of its own.
bool HoldsLineBreak(std::string_view text);

#endif
