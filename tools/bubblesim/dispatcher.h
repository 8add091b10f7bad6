#pragma once
// bubblesim's command line: `bubblesim [--content DIR] COMMAND [ARGS]`, the global flags
// anywhere on the line. Exit status 0 on success, 1 when the content cannot be read, 2 for bad
// arguments (with a line on the error stream saying what was wrong).

#include <iosfwd>
#include <string>
#include <vector>

namespace bubblesim {

int RunBubblesim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace bubblesim
