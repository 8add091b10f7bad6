/*
 * Runs a table of frame sizes through ChooseResolutionPolicy, applies each chosen policy to the
 * shared Director and compares the visible size it then reports.
 */
#include "game/app/design_resolution.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"

namespace {

using engine::ResolutionPolicy;

// Every shape shows the whole 720 x 1280 design area: the extra is height on a phone taller than
// 9:16, width on anything wider (16:10 tablets included).
TEST(DesignResolution, EveryShapeShowsTheWholeDesignArea) {
    const engine::Size design{720, 1280};
    struct Case {
        engine::Size frame;
        ResolutionPolicy policy;
        // In design points: the fixed side keeps its length and the other follows the frame's
        // shape, so 1080 x 2340 gives 2340 * 720 / 1080 = 1560 high.
        engine::Size visible;
    } cases[] = {
        {{720, 1280}, ResolutionPolicy::FixedWidth, {720, 1280}},
        {{1080, 1920}, ResolutionPolicy::FixedWidth, {720, 1280}},  // exactly 9:16
        {{720, 1440}, ResolutionPolicy::FixedWidth, {720, 1440}},
        {{1080, 2340}, ResolutionPolicy::FixedWidth, {720, 1560}},
        {{1080, 2400}, ResolutionPolicy::FixedWidth, {720, 1600}},
        {{1440, 3200}, ResolutionPolicy::FixedWidth, {720, 1600}},
        {{800, 1280}, ResolutionPolicy::FixedHeight, {800, 1280}},  // 16:10
        {{1200, 1920}, ResolutionPolicy::FixedHeight, {800, 1280}},
        {{768, 1024}, ResolutionPolicy::FixedHeight, {960, 1280}},
        {{1536, 2048}, ResolutionPolicy::FixedHeight, {960, 1280}},
        {{640, 960}, ResolutionPolicy::FixedHeight, {853.333f, 1280}},
        {{1280, 800}, ResolutionPolicy::FixedHeight, {2048, 1280}},  // landscape
    };
    engine::Director& director = engine::Director::shared();
    // The Director outlives this test, so what the loop overwrites is kept for later.
    const engine::Size formerFrame = director.frameSize();
    const ResolutionPolicy formerPolicy = director.resolutionPolicy();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        const ResolutionPolicy policy = ChooseResolutionPolicy(c.frame, design);
        // At exactly 9:16 both policies would show 720 x 1280; only this check pins the tie to
        // FixedWidth.
        EXPECT_EQ(policy, c.policy);
        director.setFrameSize(c.frame);
        director.setDesignResolution(design, policy);
        // The tolerance covers widths such as 640 * 1280 / 960 = 853.333..., rounded in the table.
        EXPECT_NEAR(director.visibleSize().width, c.visible.width, 0.01);
        EXPECT_NEAR(director.visibleSize().height, c.visible.height, 0.01);
    }
    // Reached even after a failed case, because EXPECT carries on where an ASSERT in the loop
    // would return first.
    director.setFrameSize(formerFrame);
    director.setDesignResolution(design, formerPolicy);
}

}  // namespace
