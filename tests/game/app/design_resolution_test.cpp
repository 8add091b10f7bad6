/*
 * Checks, over a table of frame sizes, which side of the design resolution is kept fixed for a
 * screen's height-to-width ratio.
 */
#include "game/app/design_resolution.h"

#include <gtest/gtest.h>

namespace {

using engine::ResolutionPolicy;

TEST(DesignResolution, TallScreensKeepTheWidthOthersTheHeight) {
    struct Case {
        engine::Size frame;
        // The ratio is height over width, so 1280x800 gives 0.625 and keeps the height, while
        // 1200x1920 sits on the same 1.6 boundary as 800x1280.
        ResolutionPolicy policy;
    } cases[] = {
        {{1080, 1920}, ResolutionPolicy::FixedWidth},  // 1.78
        {{768, 1024}, ResolutionPolicy::FixedHeight},  // 1.33
        {{640, 960}, ResolutionPolicy::FixedHeight},   // 1.5
        {{800, 1280}, ResolutionPolicy::FixedWidth},   // 16:10, float 1.6 > double 1.6
        {{1200, 1920}, ResolutionPolicy::FixedWidth},
        {{1280, 800}, ResolutionPolicy::FixedHeight},  // landscape
    };
    for (const Case& c : cases) {
        // Names the frame in a failure, since all cases share one expectation.
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_EQ(ChooseResolutionPolicy(c.frame), c.policy);
    }
}

}  // namespace
