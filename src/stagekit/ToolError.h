// A usage or input error: the tool prints the one-line message and exits
// with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace qor::stagekit {

constexpr int ExitOk = 0;
constexpr int ExitNotUnique = 1;
constexpr int ExitError = 2;

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "FILE: reason", the form of every message about a file.
[[noreturn]] inline void FailOn(const std::string& file, const std::string& reason) {
    throw ToolError(file + ": " + reason);
}

}  // namespace qor::stagekit
