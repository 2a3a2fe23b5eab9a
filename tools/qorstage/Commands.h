// The commands of qorstage.  Each takes the arguments after its name, writes
// its report to `out` and returns the exit status; usage and input errors
// are thrown as ToolError.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qor::stagekit {}

namespace qor::stagetool {

// The commands are the front of the stage kit (src/stagekit): its names
// are theirs.
using namespace stagekit;

using Args = std::vector<std::string>;

int RunInfo(const Args& args, std::ostream& out);
int RunBuild(const Args& args, std::ostream& out);
int RunRender(const Args& args, std::ostream& out);
int RunSolve(const Args& args, std::ostream& out);
int RunGenerate(const Args& args, std::ostream& out);
int RunImport(const Args& args, std::ostream& out);

// A stage number or scale given on the command line: digits only, within
// [low, high]; throws ToolError naming what it is otherwise.
int ParseNumber(const std::string& text, const std::string& what, int low, int high);

// A time budget in seconds: a positive decimal number ("2", "0.5").
double ParseSeconds(const std::string& text);

}  // namespace qor::stagetool
