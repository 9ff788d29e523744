// The command interpreter reads & | < > ^ as its own operators and, in batch
// files, expands %. A file name that holds one of them would otherwise cut
// the game's command line short or run a second command; escaped, the game
// receives exactly the composed line.
#ifndef QUENTHRA_CORE_INTERPRETERCOMMAND_H
#define QUENTHRA_CORE_INTERPRETERCOMMAND_H

#include <string>
#include <string_view>

// The command line with the interpreter's operators escaped by carets.
// Quoted stretches are left alone: the interpreter takes them literally.
std::string EscapeForInterpreter(std::string_view commandLine);

// The same for a line of a batch file, where % must also be doubled,
// quoted or not.
std::string EscapeForBatchFile(std::string_view commandLine);

// What to put after "cmd /c": the escaped line in one more pair of quotes.
// The interpreter strips the first and the last quote of such an argument,
// so a line that begins with a quoted program path keeps its own quotes.
std::string InterpreterArgument(std::string_view commandLine);

#endif
