#include "tests/e2e/Actions.h"

namespace e2e {

bool Perform(Session& session, const std::vector<Action>& actions) {
  for (const Action& action : actions) {
    bool done = false;
    switch (action.kind) {
      case Action::Kind::kClick:
        done = driver::Click(session.Dialog(), action.control) == driver::Reply::kReturned;
        break;
      case Action::Kind::kName:
        done = driver::SetText(session.Dialog(), action.control, action.text);
        break;
      case Action::Kind::kPick:
        done = session.PickFile(action.control, action.text);
        break;
    }
    if (!done) {
      ADD_FAILURE() << "action on control " << action.control << " did not complete";
      return false;
    }
  }
  return true;
}

std::vector<Action> Concat(std::initializer_list<std::vector<Action>> parts) {
  std::vector<Action> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace e2e
