// The end of a level: the completion sequence with its bonus throws, and the wait for the board
// to rest after the last shot.

#include "tests/game/core/rules_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::RefPtr;

int countOf(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

engine::Node* childNamed(engine::Node* parent, const std::string& armatureName) {
    for (engine::Node* child : parent->children()) {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        if (armature && armature->armatureName() == armatureName) return armature;
    }
    return nullptr;
}

TEST_F(RulesScenario, CompletionClearsTheBoardThenThrowsTheShotsLeftAndEndsTheLevel) {
    play(104);
    hud->shots = 3;
    RefPtr<Bubble> ready = map->getReadyBubble();
    RefPtr<Bubble> next = map->getNextBubble();
    engine::LogCapture log(engine::LogCapture::kWithDebugLines);
    rules->completiong();

    EXPECT_TRUE(map->getIsCompleted());
    EXPECT_TRUE(rules->getCompleted());
    EXPECT_FLOAT_EQ(map->world()->GetGravity().y, -20);
    // Row 0 goes, so everything else falls or bursts in place; the launcher is emptied.
    EXPECT_TRUE(map->grid().bubbleList().empty());
    EXPECT_EQ(map->getShootingBubble(), nullptr);
    EXPECT_TRUE(ready->getIsWaitRemove());
    EXPECT_TRUE(next->getIsWaitRemove());
    EXPECT_EQ(countOf(hud->sounds, "complete"), 1);
    EXPECT_EQ(countOf(hud->sounds, "fire_end"), 1);
    engine::Node* spark = childNamed(map, "shandianEnd");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->zOrder(), 6000);
    EXPECT_EQ(spark->position(), centre(0, 5));

    // The throws: 0.2 s to start, then one every 0.2 s while shots are left.
    std::vector<int> thrownAt;
    RefPtr<engine::Node> glow;
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = hud->shots;
        runner.runFrame();
        if (hud->shots < before) thrownAt.push_back(frame);
        if (!glow) {
            glow = rules->childByTag(RemoveLogic::kTagGlowEnd);
            if (glow) {
                EXPECT_EQ(glow->position(), slot(ReadySlot::Firing));
            }
        }
    }
    EXPECT_EQ(thrownAt, (std::vector<int>{24, 36, 48}));
    EXPECT_EQ(hud->shots, 0);
    EXPECT_EQ(countOf(hud->sounds, "bonus"), 3);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->parent(), nullptr);
    EXPECT_EQ(hud->gameOvers, 0);

    // Once every bubble has come down into the jar, the level ends, once.
    const int frames = framesUntil([this] { return hud->gameOvers > 0; });
    ASSERT_GE(frames, 0);
    EXPECT_EQ(log.count("GameOverUpdate 22 ...."), 1);
    // The four ordinary bubbles that fell and the three throws.
    EXPECT_EQ(jarred(), 4 + 3);
    runner.runSeconds(2);
    EXPECT_EQ(hud->gameOvers, 1);
}

TEST_F(RulesScenario, CompletionWithAShotInFlightWaitsHalfASecond) {
    play(101);
    runner.tap(onScreen({slot(ReadySlot::Firing).x, 1100}));
    runner.runFrames(2);
    RefPtr<Bubble> flying;
    for (engine::Node* child : map->children()) {
        Bubble* bubble = dynamic_cast<Bubble*>(child);
        if (bubble && bubble->getIsMoving()) flying = bubble;
    }
    ASSERT_NE(flying, nullptr);
    rules->completiong();
    EXPECT_TRUE(flying->getIsWaitRemove());
    EXPECT_FALSE(map->getIsCompleted());
    const int frames = framesUntil([this] { return map->getIsCompleted(); });
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(countOf(hud->sounds, "complete"), 1);
    // Once passed, it does not run again.
    rules->completiong();
    EXPECT_EQ(countOf(hud->sounds, "complete"), 1);
}

TEST_F(RulesScenario, AfterTheLastShotTheVerdictWaitsUntilTheBoardRests) {
    play(104);
    hud->shots = 1;
    engine::LogCapture log(engine::LogCapture::kWithDebugLines);
    ASSERT_TRUE(fireUp());
    EXPECT_EQ(hud->gameOvers, 0);
    const int frames = framesUntil([this] { return hud->gameOvers > 0; });
    ASSERT_GT(frames, 0);
    // Everything that fell has been gathered and every removal has played through.
    EXPECT_EQ(jarred(), 2);
    EXPECT_EQ(map->bubbleLayer()->childByTag(kTagRemovingBubble), nullptr);
    for (b2Body* body = map->world()->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOf(body);
        Bubble* bubble = node ? dynamic_cast<Bubble*>(node->parent()) : nullptr;
        if (bubble) {
            EXPECT_FALSE(bubble->getIsMoving() || bubble->getIsRemoving());
        }
    }
    EXPECT_EQ(log.count("GameOverUpdate11 ..."), 1);
    runner.runSeconds(2);
    EXPECT_EQ(hud->gameOvers, 1);
}

}  // namespace
}  // namespace game
