// The start of a game whose program is no DOS program, as the route decides
// it: the plan's own line, waited for in the add-on modes. For tests of
// what happens around a start.
#ifndef QUENTHRA_TESTS_SUPPORT_DIRECTSTART_H
#define QUENTHRA_TESTS_SUPPORT_DIRECTSTART_H

#include "core/StartRoute.h"

inline ProgramStart DirectStart(const LaunchPlan& plan) {
  return DecideRoute(plan, RouteFacts{}).start;
}

#endif
