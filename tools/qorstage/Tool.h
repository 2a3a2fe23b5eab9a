// The whole qorstage program as a function, for main and for the tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qor::stagetool {

// `args` are the words after the program name.  Returns the exit status: 0
// done, 1 when a check finds a plane that is not unique, 2 for a usage or
// input error (reported on `err` in one line).
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qor::stagetool
