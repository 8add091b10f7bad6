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
    EXPECT_NE(hud->scoring.star[0].arm, nullptr);
}

TEST_F(ShippedHud, TheScoreAndItsEffectsFindTheirGlyphsAndArmatures) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    engine::LogCapture log;
    for (int points : {5, 40, 80, 400}) hud->addScore(points, {300, 700}, nullptr);
    for (int points : {10, 300, 1500, 9000}) hud->addBigScore(points, {300, 200});
    for (int combo : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        hud->gameComb(combo);
        runner.runFrames(20);
    }
    // All but the last goal item fly (the last would end the level); the score reaches three
    // stars.
    const std::vector<Bubble*> board = map->grid().bubbleList();
    for (Bubble* bubble : board) {
        if (hud->goals.progress.flown + 1 < hud->goals.progress.needed)
            hud->showRemoveBubble(bubble);
    }
    EXPECT_EQ(hud->goals.progress.flown + 1, hud->goals.progress.needed);
    hud->scoring.score = hud->scoring.star[2].threshold;
    runner.runSeconds(6);
    EXPECT_EQ(hud->getGainGoalNum(), hud->goals.progress.flown);
    EXPECT_EQ(hud->scoring.starsFlying, 0);
    for (const std::string& line : log.lines()) {
        for (const char* topic : {"hud:", "pictures:", "armature"}) {
            if (line.find(topic) != std::string::npos) ADD_FAILURE() << line;
        }
    }
}

}  // namespace
}  // namespace game
