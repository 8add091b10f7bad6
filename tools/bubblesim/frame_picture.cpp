/*
 * Draws the director's current scene by swapping in an off-screen SDL renderer for one render and
 * saving its frame; without BUBBLE_HAVE_SDL both functions just answer false.
 */
#include "tools/bubblesim/frame_picture.h"

#include <memory>

#include "engine/director/director.h"
#ifdef BUBBLE_HAVE_SDL
#include "engine/backend/sdl/sdl_offscreen.h"
#endif

namespace bubblesim {

#ifdef BUBBLE_HAVE_SDL

bool CanDrawFrames() {
    return true;
}

bool DrawFrame(engine::Size framePixels, const std::string& file) {
    std::unique_ptr<engine::SdlOffscreen> offscreen =
        engine::SdlOffscreen::create(int(framePixels.width), int(framePixels.height));
    if (!offscreen) return false;
    engine::Director& director = engine::Director::shared();
    engine::Renderer* former = director.renderer();
    director.setRenderer(&offscreen->renderer());
    director.render();
    // Has to happen before the return, which destroys the off-screen renderer the director would
    // otherwise still point to.
    director.setRenderer(former);
    return offscreen->renderer().saveFrame(file);
}

#else

bool CanDrawFrames() {
    return false;
}

bool DrawFrame(engine::Size, const std::string&) {
    return false;
}

#endif

}  // namespace bubblesim
