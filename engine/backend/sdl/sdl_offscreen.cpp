/*
 * Builds a renderer that draws into a memory surface, so frames can be read back without opening a
 * window.
 */
#include "engine/backend/sdl/sdl_offscreen.h"

#include "engine/base/log.h"

namespace engine {

std::unique_ptr<SdlOffscreen> SdlOffscreen::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::write("sdl: no off-screen frame of %d x %d pixels", width, height);
        return nullptr;
    }
    std::unique_ptr<SdlOffscreen> offscreen(new SdlOffscreen);
    offscreen->surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* software =
        offscreen->surface_ ? SDL_CreateSoftwareRenderer(offscreen->surface_.get()) : nullptr;
    // A missing surface and a failed renderer both end here; returning drops the half-built
    // object, which frees any surface it already owns.
    if (!software) {
        Log::write("sdl: no off-screen frame of %d x %d pixels (%s)", width, height,
                   SDL_GetError());
        return nullptr;
    }
    offscreen->renderer_ = std::make_unique<SdlRenderer>(software);
    return offscreen;
}

}  // namespace engine
