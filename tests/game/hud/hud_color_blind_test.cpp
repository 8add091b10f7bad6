// The colour-blind switch over a running level: the grid's bubbles, the launcher's and the goal
// picture show their colour's mark at once, and lose it again, without the level restarting.

#include <filesystem>
#include <string>

#include "engine/armature/armature.h"
#include "game/core/bubble.h"
#include "game/core/line_container.h"
#include "game/core/map_grid.h"
#include "game/state/user_data.h"
#include "tests/game/hud/hud_fixture.h"

namespace game {
namespace {

class ColorBlindHud : public HudScenario {
protected:
    void prepareContent() override {
        HudScenario::prepareContent();
        namespace fs = std::filesystem;
        const fs::path file = fs::path(content.path()) / "Bubble/symbols/symbols.ExportJson";
        fs::create_directories(file.parent_path());
        fs::copy_file(fs::path(BUBBLE_CONTENT) / "Bubble/symbols/symbols.ExportJson", file);
    }

    static bool marked(const Bubble* bubble) {
        const engine::Armature* armature = bubble ? bubble->armature() : nullptr;
        const engine::Bone* mark = armature ? armature->bone("symbol") : nullptr;
        return mark && mark->isVisible();
    }

    // Whether every red bubble in the grid and in the launcher shows its mark as `shown` says.
    void expectMarks(bool shown) {
        int red = 0;
        for (const Bubble* bubble : map->grid().bubbleList()) {
            if (bubble->data().key != "red") continue;
            ++red;
            EXPECT_EQ(marked(bubble), shown)
                << bubble->getRowIndex() << "," << bubble->getColumnIndex();
        }
        EXPECT_GT(red, 0);
        for (const Bubble* bubble : {map->getReadyBubble(), map->getNextBubble()}) {
            if (bubble && bubble->data().key == "red") {
                EXPECT_EQ(marked(bubble), shown);
            }
        }
    }
};

TEST_F(ColorBlindHud, TheSwitchMarksTheRunningLevelAtOnceAndUnmarksIt) {
    start(1);  // a goal of red bubbles
    ASSERT_TRUE(runUntilReady());
    UserData* user = UserData::sharedUserData();
    ASSERT_FALSE(user->GetIsColorBlindOn());
    expectMarks(false);

    user->SetIsColorBlindOn(true);
    expectMarks(true);
    const engine::Armature* goalMark = nullptr;
    for (engine::Node* child : widget("main_goal_pic")->children()) {
        if (auto* armature = dynamic_cast<engine::Armature*>(child)) goalMark = armature;
    }
    ASSERT_NE(goalMark, nullptr);
    EXPECT_EQ(goalMark->armatureName(), "symbol_0");
    EXPECT_TRUE(goalMark->isVisible());
    const std::string dot = map->lineContainer()->dot(0)->picture();
    EXPECT_NE(dot.find("_symbol.png"), std::string::npos) << dot;

    user->SetIsColorBlindOn(false);
    expectMarks(false);
    EXPECT_FALSE(goalMark->isVisible());
    EXPECT_EQ(map->lineContainer()->dot(0)->picture().find("_symbol.png"), std::string::npos);
}

TEST_F(ColorBlindHud, ALevelStartedWithTheModeOnIsMarkedFromTheStart) {
    UserData::sharedUserData()->SetIsColorBlindOn(true);
    start(2);  // a goal without a colour: no mark over its picture
    ASSERT_TRUE(runUntilReady());
    expectMarks(true);
    for (engine::Node* child : widget("main_goal_pic")->children()) {
        EXPECT_EQ(dynamic_cast<engine::Armature*>(child), nullptr);
    }
}

}  // namespace
}  // namespace game
