#pragma once
// The running scene as the last frame left it, drawn once through the SDL backend's off-screen
// renderer into a PNG of the frame's size (no display needed). The frames before cost nothing.

#include <string>

#include "engine/base/geometry.h"

namespace bubblesim {

// Whether drawing is built in (SDL2 was found).
bool CanDrawFrames();
// False when the picture cannot be made or written (or drawing is not built in).
bool DrawFrame(engine::Size framePixels, const std::string& file);

}  // namespace bubblesim
