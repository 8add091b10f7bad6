// The HUD's frame: stars and the bar, the skill counts, the tutorial overlay, shots, touches and
// leaving the stage.

#include "engine/events/notification_center.h"
#include "engine/scene/labels.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/progress_bar.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Vec2;

// Each third grows in proportion to the score between two thresholds, rounded down: 500 gives
// 16.5, so 16, and 2500 gives 66 + 16 = 82. The last threshold shows 100, not 99, and scores
// outside the range are held at 0 or 100.
TEST_F(HudScenario, TheBarFillsThreeThirdsOf33PercentAndStarsFollowTheThresholds) {
    start(1);  // stars at 1000, 2000, 3000
    struct Case {
        int score;
        int percent;
        int stars;
    } cases[] = {{-5, 0, 0},    {0, 0, 0},      {500, 16, 0},  {999, 32, 0},
                 {1000, 33, 1}, {1500, 49, 1},  {2000, 66, 2}, {2500, 82, 2},
                 {2999, 98, 2}, {3000, 100, 3}, {9000, 100, 3}};
    auto* bar = widget<engine::ProgressBar>("main_progress_bar");
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        hud->scoring.score = c.score;
        runner.runFrame();
        EXPECT_EQ(bar->percent(), c.percent);
        EXPECT_EQ(hud->starProgressPercent(), c.percent);
        EXPECT_EQ(hud->getStarNum(), c.stars);
        // Only the bar is clamped; the label shows the score as it is, -5 and 9000 included.
        EXPECT_EQ(widget<engine::DigitLabelWidget>("main_score")->text(), std::to_string(c.score));
    }
}

TEST_F(HudScenario, AJumpPastEveryThresholdStartsStarsThreeAndTwoThenOne) {
    start(1);
    EXPECT_TRUE(hud->starsFlown().empty());
    hud->scoring.score = 3500;
    runner.runFrame();
    // One frame starts two flights and leaves star one for the next, so a jump needs two frames
    // before every star is on its way.
    EXPECT_EQ(hud->starsFlown(), (std::vector<int>{2, 3}));
    runner.runFrame();
    EXPECT_EQ(hud->starsFlown(), (std::vector<int>{1, 2, 3}));
}

TEST_F(HudScenario, StarsEarnedOneByOneStartOneByOne) {
    start(1);
    const struct {
        int score;
        std::vector<int> flights;
    } steps[] = {{999, {}}, {1000, {1}}, {1999, {1}}, {2000, {1, 2}}, {3000, {1, 2, 3}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.score);
        hud->scoring.score = step.score;
        // Two frames give a flight that starts a frame late time to show. The lists only grow,
        // because a star that has started stays visible.
        runner.runFrames(2);
        EXPECT_EQ(hud->starsFlown(), step.flights);
    }
}

TEST_F(HudScenario, SkillCountsShowAboveZeroAndThePurchaseButtonAtZero) {
    start(1);  // bombs 2, fireballs 0, rainbows 5
    auto expectShown = [this](int skill, int count) {
        SCOPED_TRACE("skill " + std::to_string(skill) + " count " + std::to_string(count));
        // Skills count from 1 in the widget names, and the picture's name has no underscore before
        // "num": "main_skill1_num" but "main_skill1num_pic".
        const std::string prefix = "main_skill" + std::to_string(skill);
        auto* label = widget<engine::DigitLabelWidget>(prefix + "_num");
        EXPECT_EQ(label->text(), std::to_string(count));
        EXPECT_EQ(label->isVisible(), count > 0);
        EXPECT_EQ(widget(prefix + "num_pic")->isVisible(), count > 0);
        EXPECT_EQ(widget(prefix + "_bt")->isVisible(), count == 0);
        // The purchase button is disabled as well as hidden while the skill has a count.
        EXPECT_EQ(widget(prefix + "_bt")->isEnabled(), count == 0);
    };
    expectShown(1, 2);
    expectShown(2, 0);
    expectShown(3, 5);

    GlobalData* global = GlobalData::sharedGlobalData();
    global->SetXXSkillNum(0, 0);
    // The global counts are indexed from 0, so index 1 is the skill shown as 2. The labels follow
    // at the next frame.
    global->SetXXSkillNum(1, 3);
    global->SetXXSkillNum(2, -2);
    runner.runFrame();
    expectShown(1, 0);
    expectShown(2, 3);
    expectShown(3, 0);  // clamped
    // The HUD's own count is clamped too, not just the text on its label.
    EXPECT_EQ(hud->skills.skill[2].count, 0);
}

TEST_F(HudScenario, TheTutorialOverlayComesOnceTheOpeningScrollEndsInATutorialLevel) {
    struct Case {
        int level;
        int overlays;
    } cases[] = {{1, 1}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The fixture's factory adds to this counter across rows, so each row must start from 0.
        guidesMade = 0;
        // With no frame run yet, the overlay can be shown to be absent before the opening scroll.
        start(c.level, 0);
        EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagGuide), nullptr);
        ASSERT_TRUE(runUntilReady());
        // The extra frames would reveal an overlay made a second time.
        runner.runFrames(5);
        EXPECT_EQ(guidesMade, c.overlays);
        engine::Node* guide = hud->childByTag(GameshooterLayer::kTagGuide);
        EXPECT_EQ(guide != nullptr, c.overlays == 1);
        if (guide) {
            EXPECT_EQ(guide->zOrder(), GameshooterLayer::kZGuide);
        }
        game->removeFromParent();
    }
}

TEST_F(HudScenario, WithoutAnOverlayToShowTheTutorialIsLoggedAndSkipped) {
    // Must come before the level starts. `SetUp` installs the counting factory again for the next
    // test.
    GameshooterLayer::setGuideFactory(nullptr);
    engine::LogCapture log;
    start(1);
    ASSERT_TRUE(runUntilReady());
    // Exactly one line over all the frames run so far: the tutorial is given up after the first
    // try, not retried each frame.
    EXPECT_EQ(log.count("hud: level 1 has a tutorial but no overlay to show it"), 1);
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagGuide), nullptr);
}

TEST_F(HudScenario, EveryShotPostsTheMessagePlaysShootAndClearsTheSkillFlags) {
    start(1);
    ASSERT_TRUE(runUntilReady());
    int posts = 0;
    engine::Node* listener = engine::Node::create();
    // The listener is in no scene, so this reference is what keeps it alive until the end of the
    // test.
    engine::RefPtr<engine::Node> keep(listener);
    engine::NotificationCenter::shared().addObserver(listener, GameshooterLayer::kShotMessage,
                                                     [&posts](engine::Ref*) { ++posts; });
    hud->skills.skill[0].inUse = hud->skills.skill[1].inUse = hud->skills.skill[2].inUse = true;
    hud->reduceBubble(1);
    EXPECT_EQ(posts, 1);
    // Compares the whole list, so a second sound, or one played before the shot, would fail here
    // too.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/shoot.wav"});
    EXPECT_FALSE(hud->skills.skill[0].inUse || hud->skills.skill[1].inUse ||
                 hud->skills.skill[2].inUse);
    EXPECT_EQ(hud->getLaveBubbleNum(), 24);
    EXPECT_EQ(hud->shotsLabel()->text(), "24");
    // A revival's refresh counts no shot but still tells the tutorial.
    hud->reduceBubble(0);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(hud->getLaveBubbleNum(), 24);
    // The notification centre is shared between tests, and the callback refers to the local
    // `posts`, so it must not outlive this test.
    engine::NotificationCenter::shared().removeAllObservers(listener);
}

TEST_F(HudScenario, TheShotsCounterTakesTheFirstColourBandAboveTheShotsLeft) {
    start(1);  // bands below 5 and below 10
    engine::DigitLabel* label = hud->shotsLabel();
    // Taken before the first shot, while no band has touched the label yet.
    const engine::Color3 white = label->color();
    struct Case {
        int shotsLeft;
        engine::Color3 colour;
        float scaleX, scaleY;
    } cases[] = {
        {12, white, 1.2f, 1.2f},          // above every band: the look stays
        {7, {255, 160, 0}, 1.2f, 1.1f},   // the band of 10
        {10, {255, 160, 0}, 1.2f, 1.1f},  // 10 is not below 10: the look stays
        {5, {255, 160, 0}, 1.2f, 1.1f},   // 5 is below 10 only
        {3, {255, 0, 0}, 1.5f, 1.4f},     // the band of 5
    };
    // The rows build on each other: 10 lies in no band and is orange only because 7 came before
    // it, so their order matters. 3 is below both 5 and 10 and takes the band of 5, which comes
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotsLeft);
        // One more than the row's number, since `reduceBubble(1)` takes one away before the band
        // is chosen.
        hud->shots.left = c.shotsLeft + 1;
        hud->reduceBubble(1);
        EXPECT_EQ(label->text(), std::to_string(c.shotsLeft));
        EXPECT_EQ(label->color(), c.colour);
        EXPECT_FLOAT_EQ(label->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(label->scaleY(), c.scaleY);
    }
}

TEST_F(HudScenario, TapsFireThroughTheHudButNotThroughItsButtons) {
    start(1);
    // Let the short map come down under the top panel first.
    ASSERT_TRUE(runUntilReady());
    runner.runSeconds(5);
    // The map may still have been moving, so the launcher is checked again; a tap before it is
    // ready could pass for one the button had stopped.
    ASSERT_TRUE(runUntilReady());
    const Vec2 pause =
        widget("main_pause_bt")
            ->convertToWorldSpace({widget("main_pause_bt")->contentSize().width / 2,
                                   widget("main_pause_bt")->contentSize().height / 2});
    runner.tap(pause);
    runner.runFrame();
    // All 25 shots are left and nothing has sounded, so the button kept the tap from the launcher.
    EXPECT_EQ(hud->getLaveBubbleNum(), 25);
    EXPECT_TRUE(effectsPlayed().empty());

    // A point in the open field, where the HUD lies above the map but has no button.
    runner.tap({360, 800});
    runner.runFrame();
    EXPECT_EQ(hud->getLaveBubbleNum(), 24);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/shoot.wav"});
}

TEST_F(HudScenario, LeavingTheStageDropsObservationsAndEmptiesTheCaches) {
    start(1);
    // Removing the scene could otherwise free the HUD, which is still needed below to ask about
    // its observations.
    engine::RefPtr<RecordingHud> keep(hud);
    engine::NotificationCenter::shared().addObserver(hud, "result_menu_msg", [](engine::Ref*) {});
    // Something must be cached first, or the zero after leaving would prove nothing.
    EXPECT_GT(engine::LayoutReader::shared().cachedCount(), 0u);
    game->removeFromParent();
    EXPECT_FALSE(engine::NotificationCenter::shared().isObserving(hud, "result_menu_msg"));
    EXPECT_EQ(engine::LayoutReader::shared().cachedCount(), 0u);
    EXPECT_EQ(engine::PictureCache::shared().cachedCount(), 0u);
}

}  // namespace
}  // namespace game
