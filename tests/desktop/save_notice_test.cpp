// The banner that tells the player the progress is not being saved: drawn over a running level
// at the phone and tablet shapes (left as PNGs beside the test for a look), shown once per run,
// gone after its time and kept across a change of scene.
#include "desktop/save_notice.h"

#include <gtest/gtest.h>

#include "desktop/level_opening.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "game/app/level_start.h"
#include "tests/tools/bubblesim/sim_fixture.h"

namespace desktop {
namespace {

bool reddish(engine::Color4 c) {
    return c.r > 120 && c.g < 80 && c.b < 80;
}

class SaveNoticeTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A data folder that cannot be made: every save fails, as on a read-only disk.
        data.write("plain", "a file where the folder should be");
        engine::Director::shared().setFrameSize(GetParam());
    }
    static void frame() { engine::Director::shared().mainLoop(1.0f / 60); }

    // The running scene drawn; saved as a PNG named after the frame size.
    std::unique_ptr<engine::SdlOffscreen> draw(const std::string& name) {
        const engine::Size pixels = GetParam();
        auto offscreen = engine::SdlOffscreen::create(int(pixels.width), int(pixels.height));
        EXPECT_NE(offscreen, nullptr);
        if (!offscreen) return offscreen;
        engine::Director& director = engine::Director::shared();
        director.setRenderer(&offscreen->renderer());
        director.render();
        director.setRenderer(nullptr);
        offscreen->renderer().saveFrame(std::string(BUBBLE_TEST_OUTPUT "/") + name + "_" +
                                        std::to_string(int(pixels.width)) + "x" +
                                        std::to_string(int(pixels.height)) + ".png");
        return offscreen;
    }

    bubblesim::SimContent content;
    testing_support::TempFolder data;
};

TEST_P(SaveNoticeTest, ShowsOnceAcrossScenesAndGoesAfterItsTime) {
    LevelOpening opening(data.path() + "/plain/data", true, 3);
    ASSERT_TRUE(opening.open(1));  // its first-run progress could not be saved
    ASSERT_TRUE(engine::SettingsStore::shared().savingFails());
    SaveNotice notice;
    notice.betweenFrames();
    ASSERT_TRUE(notice.showing());
    frame();

    auto shown = draw("save_notice");
    ASSERT_NE(shown, nullptr);
    const int width = int(GetParam().width);
    const int height = int(GetParam().height);
    EXPECT_TRUE(reddish(shown->renderer().pixelAt(4, 4)));  // the banner spans the top
    EXPECT_TRUE(reddish(shown->renderer().pixelAt(width - 5, 4)));
    EXPECT_FALSE(reddish(shown->renderer().pixelAt(width / 2, height / 2)));

    ASSERT_NE(game::StartLevel(2), nullptr);  // a new scene: the banner follows it
    frame();                                  // (the director runs it from the next frame)
    notice.betweenFrames();
    EXPECT_EQ(notice.showing(), true);
    frame();
    EXPECT_TRUE(reddish(draw("save_notice_next_level")->renderer().pixelAt(4, 4)));

    for (int i = 0; i < SaveNotice::kShownFrames; ++i) {
        notice.betweenFrames();
        frame();
    }
    EXPECT_FALSE(notice.showing());
    EXPECT_FALSE(engine::SettingsStore::shared().flush());  // still failing: not shown again
    notice.betweenFrames();
    EXPECT_FALSE(notice.showing());
    EXPECT_FALSE(reddish(draw("save_notice_gone")->renderer().pixelAt(4, 4)));
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveNoticeTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{768, 1024}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

}  // namespace
}  // namespace desktop
