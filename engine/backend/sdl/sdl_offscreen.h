#pragma once
// Frames without a window: SDL's software renderer on a surface of a given pixel size. Needs no
// display and no video driver, so tools and tests render anywhere. It does not touch the
// director: give the director the same frame size and install `renderer()` there.

#include <memory>

#include "engine/backend/sdl/sdl_renderer.h"

namespace engine {

class SdlOffscreen {
public:
    // Null, with a log line, for an empty size or when SDL cannot make the surface.
    static std::unique_ptr<SdlOffscreen> create(int width, int height);

    SdlRenderer& renderer() { return *renderer_; }

private:
    SdlOffscreen() = default;

    SdlHandle<SDL_Surface> surface_;  // first: freed after the renderer drawing on it
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
