#pragma once
// `bubbles`: the game in a desktop window. Opens a portrait window through the SDL2 backend
// (720 x 1280 design points scaled to fit the screen, resizable), installs SDL audio, and runs
// the application as a phone does (with `--level N`, that level at once: LevelOpening) until the
// window closes.

#include <iosfwd>
#include <string>
#include <vector>

namespace desktop {

enum DesktopStatus { kClosed = 0, kStartFailed = 1, kUsageError = 2, kNoDisplay = 3 };

// The whole program on its arguments; messages for the player go to `out` and `err`.
int RunBubbles(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace desktop
