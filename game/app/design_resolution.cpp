/*
 * Compares the frame's height-to-width ratio with 1.6: 1080 x 1920 gives 1.78 and fixes the width.
 */
#include "game/app/design_resolution.h"

engine::ResolutionPolicy ChooseResolutionPolicy(engine::Size framePixels) {
    const float ratio = framePixels.height / framePixels.width;
    return static_cast<double>(ratio) > 1.6 ? engine::ResolutionPolicy::FixedWidth
                                            : engine::ResolutionPolicy::FixedHeight;
}
