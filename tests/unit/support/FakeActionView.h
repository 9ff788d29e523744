// FakeActionView: the dialog as the actions see it, scripted. The read
// stands in for the player's last changes to the controls; every write
// keeps a copy of the record, which is what the controls would then show;
// boxes are answered as the test says, the file dialogs with prepared
// picks and the network question with prepared answers. Everything goes
// into an EventLog, in order.
#ifndef QUENTHRA_TESTS_SUPPORT_FAKEACTIONVIEW_H
#define QUENTHRA_TESTS_SUPPORT_FAKEACTIONVIEW_H

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionView.h"
#include "core/LaunchSettings.h"
#include "tests/unit/support/EventLog.h"

inline const char* IconName(UserMessage::Icon icon) {
  switch (icon) {
    case UserMessage::Icon::kInformation:
      return "information";
    case UserMessage::Icon::kWarning:
      return "warning";
    case UserMessage::Icon::kStop:
      return "stop";
  }
  return "?";
}

// "tell warning [caption] [text]"; the caption is empty for the dialog's own.
inline std::string MessageEvent(const std::string& verb, const UserMessage& message) {
  return verb + " " + IconName(message.icon) + " [" + message.caption + "] [" + message.text + "]";
}
inline std::string TellEvent(const UserMessage& message) { return MessageEvent("tell", message); }
inline std::string AskEvent(const UserMessage& message) { return MessageEvent("ask", message); }

class FakeActionView final : public ActionView {
 public:
  FakeActionView(LaunchSettings& settings, EventLog& log) : settings_(settings), log_(log) {}

  // What a read copies into the record: the controls as the player left them.
  void OnRead(std::function<void(LaunchSettings&)> controls) { controls_ = std::move(controls); }
  // Every read fails, as one over a player name that is too long does.
  bool refuseRead = false;

  bool Read() override {
    ++reads;
    log_.push_back("read");
    if (refuseRead) {
      return false;
    }
    if (controls_) {
      controls_(settings_);
    }
    return true;
  }

  void Write() override {
    writes.push_back(settings_);
    log_.push_back("write");
  }

  void Tell(const UserMessage& message) override {
    log_.push_back(TellEvent(message));
    told.push_back(message);
  }

  // Answered in turn with `answers`; OK or Yes once they run out.
  bool Ask(const UserMessage& message) override {
    log_.push_back(AskEvent(message));
    asked.push_back(message);
    if (answers.empty()) {
      return true;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // Answered in turn with `picks`; Cancel once they run out.
  std::optional<std::string> PickFile(const FileToPick& file) override {
    log_.push_back(file.kind == FileToPick::Kind::kExisting ? "open dialog" : "save dialog");
    requests.push_back(file);
    if (picks.empty()) {
      return std::nullopt;
    }
    std::optional<std::string> pick = picks.front();
    picks.pop_front();
    return pick;
  }

  // Answered in turn with `networkAnswers` (none is Cancel); once they run
  // out, with OK on what was offered.
  std::optional<NetworkAnswers> AskNetworkGame(const NetworkQuestion& question,
                                               const NetworkAnswers& offered) override {
    log_.push_back("network question");
    networkQuestions.push_back(question);
    networkOffers.push_back(offered);
    if (networkAnswers.empty()) {
      return offered;
    }
    std::optional<NetworkAnswers> answer = networkAnswers.front();
    networkAnswers.pop_front();
    return answer;
  }

  // Not in the log: asked after every Play, it says nothing of the order.
  void OfferAddOn(bool offered) override { offers.push_back(offered); }
  void ArtBack() override { log_.push_back("drop input"); }
  void EndProgram() override { log_.push_back("end program"); }

  std::deque<bool> answers;
  // The paths picked.
  std::deque<std::optional<std::string>> picks;
  std::deque<std::optional<NetworkAnswers>> networkAnswers;

  int reads = 0;
  std::vector<LaunchSettings> writes;
  std::vector<UserMessage> told;
  std::vector<UserMessage> asked;
  std::vector<FileToPick> requests;
  std::vector<NetworkQuestion> networkQuestions;
  std::vector<NetworkAnswers> networkOffers;

  // What the add-on's modes were set to, in turn.
  std::vector<bool> offers;

 private:
  LaunchSettings& settings_;
  EventLog& log_;
  std::function<void(LaunchSettings&)> controls_;
};

#endif
