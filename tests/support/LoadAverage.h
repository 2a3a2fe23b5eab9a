// The machine's load averages over 1, 5 and 15 minutes, as one line of text:
// benchmarks print it beside their figures.
#pragma once

#include <fstream>
#include <string>

namespace qortest {

inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace qortest
