// What a test does to the main dialog, written as data so that a table of
// cases can say it: click a control, type a player name, pick a file.
#ifndef QUENTHRA_TESTS_E2E_ACTIONS_H
#define QUENTHRA_TESTS_E2E_ACTIONS_H

#include <string>
#include <vector>

#include "tests/e2e/Session.h"

namespace e2e {

struct Action {
  enum class Kind { kClick, kName, kPick };
  Kind kind;
  int control;
  std::string text;
};

inline Action ClickOn(int control) { return {Action::Kind::kClick, control, {}}; }
inline Action Name(std::string name) {
  return {Action::Kind::kName, IDC_PLAYER_NAME, std::move(name)};
}
// Ticks the file's check box, then picks the file with its button.
inline std::vector<Action> TickAndPick(int checkBox, int button, std::string file) {
  return {ClickOn(checkBox), {Action::Kind::kPick, button, std::move(file)}};
}

// Performs the actions in order; false at the first that did not complete.
bool Perform(Session& session, const std::vector<Action>& actions);

std::vector<Action> Concat(std::initializer_list<std::vector<Action>> parts);

}  // namespace e2e

#endif
