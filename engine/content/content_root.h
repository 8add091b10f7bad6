#pragma once
// Where a program on the desktop finds the game's content when it is not told: "content" in
// the current folder when there is one, otherwise the folder the build names (the checkout's
// content). bubblesim and bubbles look the same way, so both run from any folder.

#include <string>

namespace engine {

// `given` when it is not empty; otherwise "content" when that is a folder here; otherwise
// `builtIn`.
std::string FindContentRoot(const std::string& given, const std::string& builtIn);

}  // namespace engine
