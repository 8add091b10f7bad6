// The HUD on the game's own content: the shipped layout, configuration and pictures fit together.

#include "engine/content/file_access.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class ShippedHud : public HudScenario {
protected:
    void prepareContent() override { engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT); }
};

TEST_F(ShippedHud, TheFirstLevelFindsEveryWidgetAndPicture) {
    engine::LogCapture log;
    start(1);
    ASSERT_TRUE(runUntilReady());
    // The bridge and the shape reader have their say; the HUD's widgets, pictures and
    // armatures must not be complained about.
    for (const std::string& line : log.lines()) {
        for (const char* topic : {"hud:", "pictures:", "layout", "armature"}) {
            if (line.find(topic) != std::string::npos) ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(hud->getUpPannelSize(), engine::Size(720, 170));
    EXPECT_NE(hud->star_arm1, nullptr);
}

}  // namespace
}  // namespace game
