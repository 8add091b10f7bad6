#pragma once
// The checks of a level file as text, before the level reader's view of it: why it cannot be
// read at all (missing, too large, not JSON and where, not an object), the entries the reader
// drops (a bubble, object or pool entry without its key), and the fields it wants as whole
// numbers but reads as 0 ("BallNumber": 30.5).

#include <vector>

#include "tools/bubblesim/level_lint.h"

namespace bubblesim {

// An "unreadable" finding, when there is one, is the only finding.
std::vector<LintFinding> LintLevelFile(int level);

}  // namespace bubblesim
