// The main dialog while Play waits for an add-on game to end: it answers
// messages all along, so a test cannot tell the wait's end by the dialog
// answering again; it tells it by the dialog taking input again.
#ifndef QUENTHRA_TESTS_E2E_GAMEWAIT_H
#define QUENTHRA_TESTS_E2E_GAMEWAIT_H

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/driver/Driver.h"

namespace e2e {

inline constexpr char kOwnCaption[] = "Quenthra";
inline constexpr char kCaptionWhileTheGameRuns[] = "Quenthra - the game is running";

// Disabled, with the caption that says a game runs.
inline testing::AssertionResult ShowsTheGameRunning(HWND dialog) {
  const std::string caption = driver::Caption(dialog);
  if (IsWindowEnabled(dialog) || caption != kCaptionWhileTheGameRuns) {
    return testing::AssertionFailure() << (IsWindowEnabled(dialog) ? "enabled" : "disabled")
                                       << ", caption \"" << caption << '"';
  }
  return testing::AssertionSuccess();
}

// Waits until the dialog shows that the game runs: it does so once the game
// has started, so a test that has seen the game start may look a moment
// before it does.
inline testing::AssertionResult WaitUntilItShowsTheGameRunning(
    HWND dialog, driver::Duration timeout = driver::kDefaultTimeout) {
  if (!driver::WaitUntil([&] { return static_cast<bool>(ShowsTheGameRunning(dialog)); }, timeout)) {
    return ShowsTheGameRunning(dialog);
  }
  return testing::AssertionSuccess();
}

// Waits until the play has ended: the game has ended, the art is back and
// anything said about the play has been answered, so the dialog is enabled
// again under its own caption and answers. In the base modes that is so as
// soon as the click has been handled.
inline testing::AssertionResult WaitForPlayEnd(HWND dialog,
                                               driver::Duration timeout = driver::kDefaultTimeout) {
  const bool back = driver::WaitUntil(
      [&] { return IsWindowEnabled(dialog) && driver::Caption(dialog) == kOwnCaption; }, timeout);
  if (!back || !driver::Responsive(dialog, timeout)) {
    return testing::AssertionFailure()
           << "the play did not end: " << (IsWindowEnabled(dialog) ? "enabled" : "disabled")
           << ", caption \"" << driver::Caption(dialog) << '"';
  }
  return testing::AssertionSuccess();
}

}  // namespace e2e

#endif
