// A dialog's controls held in memory: what the data exchange reads and
// writes, and a log of every change it makes, in order. A hook lets a test
// raise a notification from inside a change, as real controls do.
#ifndef QUENTHRA_TESTS_FAKECONTROLS_H
#define QUENTHRA_TESTS_FAKECONTROLS_H

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/ControlAccess.h"

struct FakeControl {
  std::string text;
  bool checked = false;
  std::vector<std::string> items;
  int selected = -1;
  int limit = 0;
  bool focused = false;
  bool allSelected = false;
};

class FakeControls final : public frame::ControlAccess {
 public:
  std::map<int, FakeControl> controls;
  std::map<int, std::vector<int>> radioGroups;
  std::vector<std::string> warnings;
  // Every access, in order: "get 1001", "set 1001 text", "check 1003 1" ...
  std::vector<std::string> log;
  // Called after a change that a real control would report.
  std::function<void(int id)> onChange;

  FakeControl& operator[](int id) { return controls[id]; }

  std::string GetText(int id) override {
    log.push_back("get " + std::to_string(id));
    return controls[id].text;
  }
  void SetText(int id, const std::string& text) override {
    log.push_back("set " + std::to_string(id) + " " + text);
    controls[id].text = text;
    Changed(id);
  }
  bool IsChecked(int id) override {
    log.push_back("get " + std::to_string(id));
    return controls[id].checked;
  }
  void SetChecked(int id, bool checked) override {
    log.push_back("check " + std::to_string(id) + (checked ? " 1" : " 0"));
    controls[id].checked = checked;
  }
  bool SelectItemStartingWith(int id, const std::string& prefix) override {
    log.push_back("select " + std::to_string(id) + " " + prefix);
    FakeControl& control = controls[id];
    for (std::size_t i = 0; i < control.items.size(); ++i) {
      if (StartsWithIgnoringCase(control.items[i], prefix)) {
        control.selected = static_cast<int>(i);
        control.text = control.items[i];
        return true;
      }
    }
    return false;
  }
  std::vector<int> RadioGroup(int firstId) override { return radioGroups[firstId]; }
  void LimitText(int id, int maxChars) override {
    log.push_back("limit " + std::to_string(id) + " " + std::to_string(maxChars));
    controls[id].limit = maxChars;
  }
  void Warn(const std::string& message) override {
    log.push_back("warn");
    warnings.push_back(message);
  }
  void FocusAndSelectAll(int id) override {
    log.push_back("focus " + std::to_string(id));
    controls[id].focused = true;
    controls[id].allSelected = true;
  }

  // Which controls the exchange visited, in order, with repeats collapsed.
  std::vector<int> Visited() const {
    std::vector<int> ids;
    for (const std::string& entry : log) {
      const std::size_t space = entry.find(' ');
      if (space == std::string::npos) {
        continue;
      }
      const std::size_t end = entry.find(' ', space + 1);
      const int id = std::stoi(entry.substr(space + 1, end - space - 1));
      if (ids.empty() || ids.back() != id) {
        ids.push_back(id);
      }
    }
    return ids;
  }

 private:
  static bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  }
  void Changed(int id) {
    if (onChange) {
      onChange(id);
    }
  }
};

#endif
