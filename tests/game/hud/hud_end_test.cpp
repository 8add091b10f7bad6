// The end of a level: the completion once the goal is complete, the verdict, the saved result,
// the one offer of more shots, and the outcome left in the global game state.

#include <algorithm>
#include <filesystem>

#include "engine/base/random.h"
#include "engine/content/file_access.h"
#include "game/core/board_state.h"
#include "game/core/remove_logic.h"
#include "game/core/shot_rules.h"
#include "game/hud/hud_dialogs.h"
#include "game/platform/op_jni.h"
#include "game/state/settings_keys.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Rules that only count the completions asked of them.
class CountingRules : public engine::Node, public ShotRules {
public:
    // The empty bodies and fixed results keep these rules from acting on the level by themselves,
    // so a completion is counted when the HUD asks for one and not because bubbles moved or
    // landed.
    void update(float) override {}
    void checkGameOver() override {}
    // Counts without ending the level. The real rules go on to a verdict from here; with these, a
    // test calls gameOver() itself to play that part.
    void completiong() override { ++completions; }
    void checkRoundBall(Bubble*) override {}
    bool checkLightningBall(Bubble*) override { return false; }
    std::vector<RowCol> checkFallBubble() override { return {}; }
    void FallBubble(const std::vector<RowCol>&) override {}
    int getComboCount() const override { return 0; }

    int completions = 0;
};

// Used both to register the factories and to clear them, and each value also indexes the three
// counters in made.
constexpr HudDialog kDialogs[] = {HudDialog::Result, HudDialog::ExtraBubblesOffer,
                                  HudDialog::RatingPrompt};

class LevelEnd : public HudScenario {
protected:
    // The base fixture is set up first, then the factory is installed, so that a level started
    // later gets the counting rules. Until a map has asked the factory, rules is null, so tests
    // read it only after start().
    void SetUp() override {
        HudScenario::SetUp();
        MapLayer::setRulesFactory([this](MapLayer* map) {
            auto* counting = engine::make<CountingRules>();
            // The map holds the node as its child, so the raw pointer kept in rules is good only
            // while that map lives.
            map->addChild(counting);
            rules = counting;
            return static_cast<ShotRules*>(counting);
        });
    }

    // Factories and the video flag are static and outlive the fixture, while the factory lambdas
    // capture this. They are cleared before the base is torn down, so no later test calls into a
    // destroyed fixture or finds a video still ready.
    void TearDown() override {
        for (HudDialog dialog : kDialogs) setHudDialogFactory(dialog, nullptr);
        MapLayer::setRulesFactory(nullptr);
        OpJni::_isVideoReady = false;
        HudScenario::TearDown();
    }

    // Every closing screen is a plain node, counted by kind.
    void registerDialogs() {
        for (HudDialog dialog : kDialogs) {
            // The kind is captured by value, because the factory runs long after the loop variable
            // is gone.
            setHudDialogFactory(dialog, [this, dialog](GameshooterLayer* asking) {
                EXPECT_EQ(asking, hud);
                ++made[static_cast<int>(dialog)];
                return engine::Node::create();
            });
        }
    }

    int madeOf(HudDialog dialog) const { return made[static_cast<int>(dialog)]; }

    // The screen on the HUD under the tag of the kind, checked for its z-order.
    engine::Node* shown(int tag) const {
        // Returns null when nothing hangs under the tag, and then the z-order is not checked;
        // callers test for presence themselves.
        engine::Node* screen = hud->childByTag(tag);
        if (screen) {
            EXPECT_EQ(screen->zOrder(), GameshooterLayer::kZResult);
        }
        return screen;
    }

    int offersMade() const {
        // The default of -1 tells a count that was never stored from a stored 0.
        return engine::SettingsStore::shared().getInt(GameshooterLayer::kResurrectionKey, -1);
    }

    GlobalData* global() const { return GlobalData::sharedGlobalData(); }

    CountingRules* rules = nullptr;
    int made[3] = {};
};

TEST_F(LevelEnd, TheGoalCompleteStartsTheCompletionOnce) {
    start(1);  // 5 red
    // Four of five leave the goal open; the fifth completes it and asks for the completion.
    hud->addGainGoalNumber(4);
    EXPECT_EQ(rules->completions, 0);
    hud->addGainGoalNumber(1);
    EXPECT_EQ(rules->completions, 1);
    EXPECT_TRUE(hud->goals.progress.completed);
    EXPECT_TRUE(hud->levelEnd.completing);
    // Both a landing beyond the goal and a recount that adds nothing run through the same check
    // again, and neither may start a second completion.
    hud->addGainGoalNumber(1);
    hud->addGainGoalNumber(0);
    EXPECT_EQ(rules->completions, 1);
}

TEST_F(LevelEnd, AVerdictWhileGoalItemsStillFlyFinishesTheLevelFirst) {
    start(1);
    // Five flown covers the five needed, so the goal is certain although only three have landed.
    // The verdict is therefore held back: gameOver() starts the completion and leaves verdictGiven
    // false, so that a second call can still judge the level.
    hud->goals.progress.flown = 5;  // all on their way, three landed
    hud->goals.progress.collected = 3;
    hud->gameOver();
    EXPECT_EQ(rules->completions, 1);
    EXPECT_TRUE(hud->levelEnd.completionStartedByVerdict);
    EXPECT_TRUE(hud->levelEnd.completing);
    EXPECT_FALSE(hud->levelEnd.verdictGiven);
    // When the completion has ended the level, the verdict is a win.
    hud->gameOver();
    EXPECT_EQ(rules->completions, 1);
    EXPECT_TRUE(hud->levelEnd.verdictGiven);
    EXPECT_TRUE(global()->getGameWin());
}

TEST_F(LevelEnd, BottomObjectsUncoveredByFallingBubblesWinTheLevel) {
    start(1);
    // Only the kind is changed; the needed amount stays the one level 1 was started with.
    hud->goals.kind = GoalKind::BottomObjects;
    // The recount found every object uncovered; none was marked or flew, as the bubbles over
    // them fell instead of bursting.
    hud->goals.progress.collected = 0;
    hud->addGainGoalNumber(hud->goals.progress.needed);
    ASSERT_TRUE(hud->goals.progress.completed);
    // Without shots the level would be lost if the verdict looked only at marked or flown items,
    // so the win has to come from the completed goal.
    hud->shots.left = 0;
    hud->gameOver();
    EXPECT_TRUE(hud->levelEnd.verdictGiven);
    EXPECT_TRUE(global()->getGameWin());
}

TEST_F(LevelEnd, AWonLevelRecordsSavesAndShowsTheResultOrFirstTheRatingPrompt) {
    struct Case {
        // The rows fit a prompt for levels above the stored one, with 5 taken when nothing is
        // stored: 6 against none and 3 against 2 prompt, while 5 against none and 6 against 6 go
        // straight to the result.
        int level;
        int rateLevel;  // stored "HAVE_RATE_LEVEL", or -1 for none
        HudDialog dialog;
    } cases[] = {
        {3, -1, HudDialog::Result},       {5, -1, HudDialog::Result},
        {6, -1, HudDialog::RatingPrompt}, {6, 6, HudDialog::Result},
        {3, 2, HudDialog::RatingPrompt},
    };
    registerDialogs();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " rate level " + std::to_string(c.rateLevel));
        engine::SettingsStore::shared().setInt(settings_key::kHaveRateLevel, c.rateLevel);
        // Removing the key, not leaving -1 in it, makes the HUD fall back to its own default and
        // drops the value of the case before.
        if (c.rateLevel < 0) engine::SettingsStore::shared().remove(settings_key::kHaveRateLevel);
        for (int& count : made) count = 0;
        start(c.level);
        hud->goals.progress.marked =
            hud->goals.progress.needed;  // marked, so won whatever the score
        // A score exactly on the second threshold already earns the second star.
        hud->scoring.score = hud->scoring.star[1].threshold;
        hud->gameOver();
        EXPECT_TRUE(global()->getGameWin());
        int score = -1, stars = -1;
        global()->getCurrentGainScoreandStar(score, stars);
        EXPECT_EQ(score, hud->scoring.star[1].threshold);
        EXPECT_EQ(stars, 2);
        EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(c.level), 2);
        EXPECT_EQ(madeOf(c.dialog), 1);
        const bool result = c.dialog == HudDialog::Result;
        // The rating prompt hangs under the offer's tag, not one of its own, so exactly one of the
        // two tags is filled.
        EXPECT_EQ(shown(GameshooterLayer::kTagResult) != nullptr, result);
        EXPECT_EQ(shown(GameshooterLayer::kTagOffer) != nullptr, !result);
        // The verdict is given once.
        hud->gameOver();
        EXPECT_EQ(madeOf(c.dialog), 1);
        game->removeFromParent();
    }
}

TEST_F(LevelEnd, WithoutItsScreensTheOutcomeIsKeptAndLogged) {
    start(3);
    // Capturing starts after start(), so the counts cover only what the verdict logs.
    engine::LogCapture log;
    hud->goals.progress.marked = hud->goals.progress.needed;
    hud->scoring.score = 10;  // below the first star: still a win
    EXPECT_FALSE(hud->getEndScreenAsked());
    hud->gameOver();
    // The flag records that an end screen was asked for, even when no factory made one.
    EXPECT_TRUE(hud->getEndScreenAsked());
    EXPECT_EQ(log.count("hud: level 3 won with 10 points and 0 stars"), 1);
    EXPECT_EQ(log.count("hud: no result screen to show yet"), 1);
    EXPECT_TRUE(global()->getGameWin());
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagResult), nullptr);
}

TEST_F(LevelEnd, ALossWaitsForTheLastShotThenOffersMoreShotsOnceAndThenTheResult) {
    registerDialogs();
    start(2);  // no video, never rated: the offer
    // Set to true beforehand, so the test can see that a verdict with shots left does not touch it
    // and that the real loss turns it to false.
    global()->setGameWin(true);
    hud->scoring.score = 150;
    hud->shots.left = 2;
    hud->gameOver();
    int score = -1, stars = -1;
    global()->getCurrentGainScoreandStar(score, stars);
    EXPECT_EQ(score, 150);
    EXPECT_EQ(stars, 1);
    EXPECT_TRUE(global()->getGameWin());  // shots are left: no loss yet
    EXPECT_EQ(offersMade(), 0);

    // Cleared by hand, because a verdict already given is not given again.
    hud->levelEnd.verdictGiven = false;
    hud->shots.left = 0;
    engine::LogCapture log;
    hud->gameOver();
    EXPECT_FALSE(global()->getGameWin());
    EXPECT_EQ(log.count("hud: level 2 lost with 150 points"), 1);
    EXPECT_EQ(offersMade(), 1);
    EXPECT_EQ(madeOf(HudDialog::ExtraBubblesOffer), 1);
    EXPECT_NE(shown(GameshooterLayer::kTagOffer), nullptr);
    // The offer clears the verdict, so the next end is judged again.
    EXPECT_FALSE(hud->levelEnd.verdictGiven);
    // A loss never saves.
    EXPECT_EQ(UserData::sharedUserData()->GetLevelScore(2), 0);

    // While a screen is open nothing more opens; once revived and lost again, the result.
    hud->gameOver();
    // The verdict was cleared by the offer, so it is the open screen that holds back a second one
    // here.
    EXPECT_EQ(madeOf(HudDialog::Result), 0);
    hud->removeChildByTag(GameshooterLayer::kTagOffer);
    // Taking the offer away and clearing the verdict stands for a revived player who runs out
    // again. The one offer is used up by now, so this loss leads to the result.
    hud->levelEnd.verdictGiven = false;
    hud->gameOver();
    EXPECT_EQ(madeOf(HudDialog::Result), 1);
    EXPECT_EQ(madeOf(HudDialog::ExtraBubblesOffer), 1);
    EXPECT_NE(shown(GameshooterLayer::kTagResult), nullptr);
    EXPECT_EQ(offersMade(), 1);
}

TEST_F(LevelEnd, TheOneOfferIsMoreShotsOrTheRatingPromptByLevelVideoAndRating) {
    struct Case {
        // No row has an unrated player above level 3 with a video ready: that choice is drawn at
        // random and is tested on its own below.
        int level;
        bool video, rated;
        HudDialog dialog;
    } cases[] = {
        {2, false, false, HudDialog::ExtraBubblesOffer},
        {3, true, false, HudDialog::ExtraBubblesOffer},
        {4, false, false, HudDialog::RatingPrompt},
        {6, false, false, HudDialog::RatingPrompt},
        {4, false, true, HudDialog::ExtraBubblesOffer},
        {6, true, true, HudDialog::ExtraBubblesOffer},
    };
    registerDialogs();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.video ? " video" : "") +
                     (c.rated ? " rated" : ""));
        for (int& count : made) count = 0;
        OpJni::_isVideoReady = c.video;
        engine::SettingsStore::shared().setBool(settings_key::kHaveRate, c.rated);
        start(c.level);
        hud->setAddBubblePannelVisible(true);
        EXPECT_EQ(madeOf(c.dialog), 1);
        // The sum shows that no screen of another kind was made beside the expected one.
        EXPECT_EQ(made[0] + made[1] + made[2], 1);
        EXPECT_NE(shown(GameshooterLayer::kTagOffer), nullptr);
        game->removeFromParent();
    }
}

TEST_F(LevelEnd, WithAVideoReadyNineInTenUnratedPlayersGetTheOffer) {
    registerDialogs();
    OpJni::_isVideoReady = true;
    start(6);
    int offers = 0, prompts = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::shared().seed(seed);
        // Draws the number the HUD is about to draw, then seeds again so the HUD gets the same
        // one. This holds only while the HUD's choice uses the first draw after the call. A draw
        // of 0.899 gives 89 and the offer, 0.90 gives 90 and the prompt.
        const int percent = static_cast<int>(engine::Random::shared().nextUnit() * 100);
        engine::Random::shared().seed(seed);
        for (int& count : made) count = 0;
        // The offer is made once per level, so the count is set back for each seed instead of
        // starting the level again.
        engine::SettingsStore::shared().setInt(GameshooterLayer::kResurrectionKey, 0);
        hud->setAddBubblePannelVisible(true);
        const HudDialog expected =
            percent < 90 ? HudDialog::ExtraBubblesOffer : HudDialog::RatingPrompt;
        EXPECT_EQ(madeOf(expected), 1);
        (percent < 90 ? offers : prompts) += 1;
        hud->removeChildByTag(GameshooterLayer::kTagOffer);
    }
    // About 180 offers and 20 prompts are expected from 200 seeds; the loose bounds only make sure
    // that both outcomes were really reached.
    EXPECT_GT(offers, 150);
    EXPECT_GT(prompts, 5);
}

TEST_F(LevelEnd, ALossWhileMarkedItemsFlyShowsTheResultWhenTheyHaveLanded) {
    registerDialogs();
    start(1);
    // Two marked of the five needed cannot win, so this is a loss, but its result waits while
    // flown is ahead of collected.
    hud->goals.progress.marked = 2;  // two marked, one landed, one in the air
    hud->goals.progress.flown = 2;
    hud->goals.progress.collected = 1;
    hud->shots.left = 0;
    hud->gameOver();
    EXPECT_TRUE(hud->levelEnd.lossAwaitsFlights);
    EXPECT_EQ(madeOf(HudDialog::ExtraBubblesOffer), 1);
    hud->removeChildByTag(GameshooterLayer::kTagOffer);

    // Collected reaches 2 and equals flown, which settles the waiting loss. The offer was already
    // made, so the result follows, and with the goal still short no completion is asked for.
    hud->addGainGoalNumber(1);  // the last one lands
    EXPECT_FALSE(hud->levelEnd.lossAwaitsFlights);
    EXPECT_EQ(madeOf(HudDialog::Result), 1);
    EXPECT_EQ(rules->completions, 0);
}

TEST_F(LevelEnd, ShotsBoughtWhileMarkedItemsFlyKeepTheLevelPlayingWhenTheyLand) {
    registerDialogs();
    start(1);
    hud->goals.progress.marked = 2;
    hud->goals.progress.flown = 2;
    hud->goals.progress.collected = 1;
    hud->shots.left = 0;
    hud->gameOver();
    ASSERT_EQ(madeOf(HudDialog::ExtraBubblesOffer), 1);
    EXPECT_TRUE(hud->getEndScreenAsked());
    hud->removeChildByTag(GameshooterLayer::kTagOffer);
    // The added shots withdraw the waiting loss. The same landing that brings up the result in the
    // test above must now leave the level in play.
    hud->add3Bubble(false);
    EXPECT_FALSE(hud->getEndScreenAsked());

    hud->addGainGoalNumber(1);
    EXPECT_EQ(madeOf(HudDialog::Result), 0);
    EXPECT_FALSE(hud->getEndScreenAsked());
    EXPECT_GT(hud->getLaveBubbleNum(), 0);
}

TEST_F(LevelEnd, SavingNeverLowersTheBestAndUnlocksOnlyAnExistingNextLevel) {
    struct Case {
        int level;
        int storedScore, storedStars, unlocked;
        int score, stars;
        int bestScore, bestStars, unlockedAfter;
    } cases[] = {
        {1, 0, 0, 1, 500, 2, 500, 2, 2},    // the first win opens level 2
        {1, 900, 3, 2, 500, 1, 900, 3, 2},  // a worse replay changes nothing
        {2, 400, 1, 3, 700, 1, 700, 1, 3},  // a better score, not the highest level
        {2, 800, 1, 3, 700, 3, 800, 3, 3},  // better stars only
        {6, 0, 0, 6, 100, 1, 100, 1, 6},    // no seventh level file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UserData* user = UserData::sharedUserData();
        user->SetLevelScore(c.level, c.storedScore);
        user->SetLevelStarNum(c.level, c.storedStars);
        user->SetUnlockLevel(c.unlocked);
        start(c.level);
        hud->scoring.score = c.score;
        // Called directly, without a verdict. The score is read from the HUD and the stars come
        // from the argument, so the two need not match the level's thresholds.
        hud->saveData(c.stars);
        EXPECT_EQ(user->GetLevelScore(c.level), c.bestScore);
        EXPECT_EQ(user->GetLevelStarNum(c.level), c.bestStars);
        EXPECT_EQ(user->GetUnlockLevel(), c.unlockedAfter);
        game->removeFromParent();
    }
}

// With the real rules and the shipped content (its jars catch the bonus throws): the goal
// complete, the throws, one verdict.
class RealRulesLevelEnd : public LevelEnd {
protected:
    void SetUp() override {
        LevelEnd::SetUp();
        // Comes after the base set-up so that the real rules replace the counting ones; rules
        // therefore stays null in these tests.
        RemoveLogic::useAsRules();
    }
    void prepareContent() override { engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT); }
};

TEST_F(RealRulesLevelEnd, AWonLevelThrowsItsShotsLeftAndEndsOnce) {
    registerDialogs();
    start(1);
    ASSERT_TRUE(runUntilReady());
    // Each shot left is thrown as a bonus with one sound, so three shots mean three sounds and
    // none left at the end.
    hud->shots.left = 3;
    engine::LogCapture log;
    hud->goals.progress.marked = hud->goals.progress.needed;
    hud->addGainGoalNumber(hud->goals.progress.needed);
    EXPECT_TRUE(hud->levelEnd.completing);
    // Nothing here calls gameOver(): the throws and the verdict have to come from the rules while
    // the level runs on.
    runner.runSeconds(15);
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    const std::vector<std::string> played = effectsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/bonus.wav"), 3);
    EXPECT_EQ(log.count("hud: level 1 won with"), 1);
    EXPECT_EQ(madeOf(HudDialog::Result), 1);
    EXPECT_TRUE(global()->getGameWin());
    int score = -1, stars = -1;
    global()->getCurrentGainScoreandStar(score, stars);
    // Compared with the HUD's own final values, as the score comes out of the run and is not set
    // by the test.
    EXPECT_EQ(score, hud->getScore());
    EXPECT_EQ(stars, hud->getStarNum());
    EXPECT_EQ(UserData::sharedUserData()->GetLevelScore(1), hud->getScore());
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 2);
}

// The real rules on the fixture levels of tests/data/sim, among the shipped content.
class FixtureLevelEnd : public RealRulesLevelEnd {
protected:
    void prepareContent() override {
        namespace fs = std::filesystem;
        const fs::path root(content.path());
        for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_CONTENT)) {
            if (entry.path().filename() != "Level") {
                fs::create_symlink(entry.path(), root / entry.path().filename());
            }
        }
        fs::create_directory_symlink(BUBBLE_TEST_DATA "/sim/Level", root / "Level");
    }

    // Taps a point of the field once the board rests.
    void shootAt(engine::Vec2 field) {
        for (int i = 0; i < 600 && !BoardAtRest(*map); ++i) runner.runFrame();
        ASSERT_TRUE(BoardAtRest(*map));
        runner.tap(field + engine::Vec2(map->fieldShift(), 0));
        runner.runFrame();
    }
};

// Level 6: one diamond under a blue that hangs from a red pair, two red shots. The shot at
// (300, 900) bursts the pair and the blue falls off the diamond; the one at (600, 900) sticks
// among the blues. Either order wins, once, with the completion's points in the verdict.
TEST_F(FixtureLevelEnd, TheVerdictComesAfterTheCompletionAndCountsWhatTheLastShotUncovered) {
    struct Case {
        const char* order;
        engine::Vec2 first, second;
    } cases[] = {
        // The recount at the last shot completes the goal while that shot flies.
        {"uncovered by the first shot", {300, 900}, {600, 900}},
        // Only the verdict's recount finds the diamond uncovered.
        {"uncovered by the last shot", {600, 900}, {300, 900}},
    };
    registerDialogs();
    engine::SettingsStore::shared().setInt(settings_key::kHaveRateLevel, 6);  // no rating prompt
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        for (int& count : made) count = 0;
        UserData::sharedUserData()->SetLevelScore(6, 0);
        engine::LogCapture log;
        start(6);
        shootAt(c.first);
        shootAt(c.second);
        runner.runSeconds(15);
        EXPECT_EQ(log.count("hud: level 6 won with"), 1);
        EXPECT_EQ(log.count("hud: level 6 lost"), 0);
        EXPECT_EQ(madeOf(HudDialog::Result), 1);
        ASSERT_TRUE(global()->getGameWin());
        // The completion dropped the board into the jars: those points are in the result.
        int score = -1, stars = -1;
        global()->getCurrentGainScoreandStar(score, stars);
        EXPECT_GT(score, 2000);
        EXPECT_EQ(score, hud->getScore());
        EXPECT_EQ(stars, hud->getStarNum());
        EXPECT_EQ(UserData::sharedUserData()->GetLevelScore(6), hud->getScore());
        EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(6), hud->getStarNum());
        game->removeFromParent();
    }
}

}  // namespace
}  // namespace game
