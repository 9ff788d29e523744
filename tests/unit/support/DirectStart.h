// How a game whose program is no DOS program is started, as the route
// decides it: the plan's own line, waited for with the art swapped in the
// add-on modes. For tests of what happens around a start.
#ifndef QUENTHRA_TESTS_SUPPORT_DIRECTSTART_H
#define QUENTHRA_TESTS_SUPPORT_DIRECTSTART_H

#include "core/LaunchRoute.h"

inline LaunchRoute DirectRoute(const LaunchPlan& plan) { return DecideRoute(plan, RouteFacts{}); }

#endif
