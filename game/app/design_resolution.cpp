#include "game/app/design_resolution.h"

engine::ResolutionPolicy ChooseResolutionPolicy(engine::Size framePixels, engine::Size design) {
    // Cross-multiplied in double, so an exact 9:16 frame (1080 x 1920) is not left to rounding.
    const double tall = static_cast<double>(framePixels.height) * design.width;
    const double wide = static_cast<double>(framePixels.width) * design.height;
    return tall >= wide ? engine::ResolutionPolicy::FixedWidth
                        : engine::ResolutionPolicy::FixedHeight;
}
