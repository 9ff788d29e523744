// One ordered record of everything the code under test asked of its fakes,
// so that a test can check the order across interfaces, not only per fake.
#ifndef QUENTHRA_TESTS_SUPPORT_EVENTLOG_H
#define QUENTHRA_TESTS_SUPPORT_EVENTLOG_H

#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

#endif
