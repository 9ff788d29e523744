#include "frame/DataExchange.h"

#include <vector>

namespace frame {

void DataExchange::Fail(const std::string& message) {
  failed_ = true;
  controls_.Warn(message);
  controls_.FocusAndSelectAll(lastTextControl_);
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
  if (dx.Failed()) {
    return;
  }
  dx.RememberTextControl(id);
  ControlAccess& controls = dx.Controls();
  if (dx.IsRead()) {
    value = controls.GetText(id);
  } else if (controls.GetText(id) != value) {
    // Setting an equal text would still move the caret, flicker and raise
    // a change notification; leaving it alone does none of that.
    controls.SetText(id, value);
  }
}

void DDX_Check(DataExchange& dx, int id, std::int32_t& value) {
  if (dx.Failed()) {
    return;
  }
  ControlAccess& controls = dx.Controls();
  if (dx.IsRead()) {
    value = controls.IsChecked(id) ? 1 : 0;
  } else if (controls.IsChecked(id) != (value != 0)) {
    controls.SetChecked(id, value != 0);
  }
}

void DDX_CBString(DataExchange& dx, int id, std::string& value) {
  if (dx.Failed()) {
    return;
  }
  ControlAccess& controls = dx.Controls();
  if (dx.IsRead()) {
    value = controls.GetText(id);
    return;
  }
  // An empty prefix would match the first item; an empty field selects none.
  if (!value.empty() && controls.SelectItemStartingWith(id, value)) {
    return;
  }
  if (controls.GetText(id) != value) {
    controls.SetText(id, value);
  }
}

void DDX_Radio(DataExchange& dx, int firstId, std::int32_t& value) {
  if (dx.Failed()) {
    return;
  }
  ControlAccess& controls = dx.Controls();
  const std::vector<int> group = controls.RadioGroup(firstId);
  if (dx.IsRead()) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (controls.IsChecked(group[i])) {
        value = static_cast<std::int32_t>(i);
        break;
      }
    }
    return;
  }
  // Checking a radio button is dear on the platform: it restyles the
  // button and walks its whole group. Only the buttons that change are set.
  for (std::size_t i = 0; i < group.size(); ++i) {
    const bool checked = static_cast<std::int32_t>(i) == value;
    if (controls.IsChecked(group[i]) != checked) {
      controls.SetChecked(group[i], checked);
    }
  }
}

void DDV_MaxChars(DataExchange& dx, const std::string& value, int maxChars) {
  if (dx.Failed()) {
    return;
  }
  if (!dx.IsRead()) {
    dx.Controls().LimitText(dx.LastTextControl(), maxChars);
  } else if (value.size() > static_cast<std::size_t>(maxChars)) {
    dx.Fail("Please enter no more than " + std::to_string(maxChars) + " characters.");
  }
}

}  // namespace frame
