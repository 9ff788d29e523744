// LaunchSettings has no comparison of its own. These tables name every
// field, so that tests can set, compare and print whole records and a
// failure says which field went wrong.
#ifndef QUENTHRA_TESTS_SUPPORT_SETTINGSDESCRIPTION_H
#define QUENTHRA_TESTS_SUPPORT_SETTINGSDESCRIPTION_H

#include <cstdint>
#include <span>
#include <string>

#include "core/LaunchSettings.h"

struct FlagField {
  const char* name;
  std::int32_t LaunchSettings::*member;
};

struct TextField {
  const char* name;
  std::string LaunchSettings::*member;
};

// In declaration order.
extern const std::span<const FlagField> kFlagFields;
extern const std::span<const TextField> kTextFields;

// One "name=value" line per field, in declaration order; strings in
// brackets so that blanks at either end show.
std::string DescribeSettings(const LaunchSettings& settings);

#endif
