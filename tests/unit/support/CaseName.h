// Names parameterised tests after their case's `name`, so that a failure
// reads "Cases/ComposeTest.ComposesLine/BothMapFlags" rather than ".../41".
#ifndef QUENTHRA_TESTS_SUPPORT_CASENAME_H
#define QUENTHRA_TESTS_SUPPORT_CASENAME_H

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    return test.param.name;
  }
};

#endif
