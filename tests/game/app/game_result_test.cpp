// The result screen over a finished level: its two layouts, the stars and their lights, the
// silenced music, the three buttons and their messages.

#include "game/app/game_result.h"

#include <algorithm>
#include <string>

#include "engine/armature/armature.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/label_widgets.h"
#include "game/state/settings_keys.h"
#include "game/state/user_data.h"
#include "sdk/umeng/stand_in_record.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

// Two ways in, for two kinds of test. show() returns as soon as the card is attached, which suits
// checks of its content and of timing that begins at that moment. showAndEnter() also waits for
// the "Add" animation to end, which a test needs before it taps, because the buttons ignore taps
// until then.
class ResultScreen : public DialogScenario {
protected:
    // The screen shown by the HUD as it does at a level's end; Add plays on the next frames.
    GameResult* show() {
        GameResult* result = GameResult::create();
        EXPECT_NE(result, nullptr);
        // create() gives null when the layout is absent, so the card is attached only if there is
        // one. A failure is reported here and the null goes on to the caller, which has to check
        // it before use.
        if (result) hud->addChild(result, GameshooterLayer::kZResult, GameshooterLayer::kTagResult);
        return result;
    }
    GameResult* showAndEnter() {
        GameResult* result = show();
        if (result) {
            EXPECT_TRUE(runUntilEnded(result->getLayout(), "Add"));
        }
        return result;
    }

    // The star lights on the screen.
    static int lights(const GameResult* result) {
        // Lights are told from the other children by their z order alone, so whatever else is
        // placed at kZStarEffect would be counted as a light too.
        return int(std::count_if(
            result->children().begin(), result->children().end(),
            [](const engine::Node* node) { return node->zOrder() == GameResult::kZStarEffect; }));
    }

    std::string digits(GameResult* result, const char* name) {
        auto* label = result->getLayout()->find<engine::DigitLabelWidget>(name);
        // A missing label gives "(none)", so the comparison fails with a readable text instead of
        // going through a null pointer.
        return label ? label->text() : "(none)";
    }
};

TEST_F(ResultScreen, AWinShowsItsStarsScoreAndLevelAndTheNextButton) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        // The score changes with each round, 1230 to 1233, so a number carried over from the round
        // before would fail.
        endLevel(true, 1230 + stars, stars, 4);
        GameResult* result = show();
        ASSERT_NE(result, nullptr);
        engine::WidgetContainer* layout = result->getLayout();
        EXPECT_EQ(layout->layoutFileName(), "Win_UI.ExportJson");
        for (int n = 1; n <= 3; ++n) {
            // Stars fill from the first: with two earned, win_1star and win_2star are visible and
            // win_3star is hidden.
            EXPECT_EQ(named(layout, "win_" + std::to_string(n) + "star")->isVisible(), n <= stars)
                << "star " << n;
        }
        EXPECT_EQ(digits(result, "AtlasLabel_score"), std::to_string(1230 + stars));
        EXPECT_EQ(digits(result, "AtlasLabel_level"), "4");
        EXPECT_EQ(named(layout, "btn_continue")->tag(), GameResult::kTagNext);
        EXPECT_EQ(named(layout, "btn_menu")->tag(), GameResult::kTagMenu);
        // The card goes before the next round adds its own, so that two never share kTagResult in
        // the HUD.
        result->removeFromParent();
    }
}

TEST_F(ResultScreen, ALossShowsTheLoseCardWithRetry) {
    endLevel(false, 450, 1, 2);
    GameResult* result = show();
    ASSERT_NE(result, nullptr);
    engine::WidgetContainer* layout = result->getLayout();
    EXPECT_EQ(layout->layoutFileName(), "Lose_UI.ExportJson");
    EXPECT_EQ(named(layout, "btn_restart")->tag(), GameResult::kTagReplay);
    // One star was passed to endLevel, yet the lose card has no star widgets at all, so the result
    // alone picks the layout.
    EXPECT_EQ(layout->findWidget("win_1star"), nullptr);
    EXPECT_EQ(digits(result, "AtlasLabel_score"), "450");
    EXPECT_EQ(digits(result, "AtlasLabel_level"), "2");
}

TEST_F(ResultScreen, WithoutItsLayoutThereIsNoScreenAndTheMusicPlaysOn) {
    endLevel(true, 100, 1);
    playMusic();
    content.remove(GameResult::kWinLayout);
    // The file alone is not enough to remove: a layout already read could still come from the
    // reader's cache, and create() would then succeed.
    engine::LayoutReader::shared().purgeCache();
    EXPECT_EQ(GameResult::create(), nullptr);
    // Silencing the music must not come before the layout is known to load, since without a screen
    // there would be no button to bring the sound back.
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(UserData::sharedUserData()->GetIsSoundOn());
}

TEST_F(ResultScreen, EachEarnedStarLightsUpOnItsDelayOverItsPlace) {
    endLevel(true, 900, 2);
    GameResult* result = show();
    ASSERT_NE(result, nullptr);
    // The screen enters as it is added to the running HUD; the first light comes 0.2 s later.
    runner.runSeconds(0.18);
    EXPECT_EQ(lights(result), 0);
    runner.runSeconds(0.05);
    EXPECT_EQ(lights(result), 1);
    // The steps add up to 0.67 s here and to 0.72 s after the next one, so the second light has to
    // come between those two moments. The full second after that leaves time for a third light
    // that must not appear.
    runner.runSeconds(0.44);
    EXPECT_EQ(lights(result), 1);
    runner.runSeconds(0.05);
    EXPECT_EQ(lights(result), 2);
    runner.runSeconds(1.0);
    EXPECT_EQ(lights(result), 2) << "no third light for two stars";

    std::vector<std::string> played = effectsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "sound/star1.wav"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "sound/star2.wav"), played.end());
    EXPECT_EQ(std::find(played.begin(), played.end(), "sound/star3.wav"), played.end());

    // Once the card rests, each light stands on the middle of its star.
    int n = 0;
    // The n-th light met among the children is compared with the n-th star, so the lights have to
    // be added in star order. A light's position is relative to the screen node and is turned into
    // world space to be set against the star's centre.
    for (const engine::Node* node : result->children()) {
        if (node->zOrder() != GameResult::kZStarEffect) continue;
        ++n;
        const engine::Vec2 star =
            centreOf(named(result->getLayout(), "win_" + std::to_string(n) + "star_2"));
        const engine::Vec2 light = result->convertToWorldSpace(node->position());
        EXPECT_NEAR(light.x, star.x, 0.5f) << "light " << n;
        EXPECT_NEAR(light.y, star.y, 0.5f) << "light " << n;
        // The node counted as a light is only a holder; the armature is its single child.
        ASSERT_EQ(node->childCount(), 1u);
        auto* arm = dynamic_cast<const engine::Armature*>(node->children()[0]);
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->armatureName(), GameResult::kStarArmature);
    }
}

TEST_F(ResultScreen, AWinWithoutStarsLightsNothing) {
    endLevel(true, 10, 0);
    GameResult* result = show();
    ASSERT_NE(result, nullptr);
    runner.runSeconds(2);
    EXPECT_EQ(lights(result), 0);
}

TEST_F(ResultScreen, TheMusicIsSilentUntilTheFirstTouchOnAButton) {
    endLevel(true, 500, 1);
    playMusic();
    ASSERT_TRUE(musicPlaying());
    GameResult* result = showAndEnter();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(musicPlaying());
    // The player's switch stays on, in the saved progress too: an application ended here
    // starts again with its music.
    EXPECT_TRUE(UserData::sharedUserData()->GetIsSoundOn());
    EXPECT_TRUE(engine::SettingsStore::shared().getBool(settings_key::kSoundOn, false));

    // Only the press is sent, with no release, so it is the touch itself that brings the music
    // back and not the button's answer.
    runner.touchDown(centreOf(named(result->getLayout(), "btn_menu")));
    runner.runFrame();
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(UserData::sharedUserData()->GetIsSoundOn());
}

TEST_F(ResultScreen, MusicSwitchedOffBeforeStaysOff) {
    endLevel(false, 500, 0);
    // Leaving the card must restore what was there before it, not switch the music on regardless:
    // here the player's own switch is off, and a tap has to leave both it and the music alone.
    SoundControl::sharedSoundControl()->SetIsSoundOn(false);
    GameResult* result = showAndEnter();
    ASSERT_NE(result, nullptr);
    tapOn(result->getLayout(), "btn_menu");
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(UserData::sharedUserData()->GetIsSoundOn());
}

TEST_F(ResultScreen, EachButtonPostsItsMessageOnceTheCardHasLeft) {
    struct Case {
        bool won;
        const char* button;
        const char* message;
    } cases[] = {
        {true, "btn_menu", GameResult::kMenuMessage},
        {true, "btn_continue", GameResult::kNextMessage},
        {false, "btn_menu", GameResult::kMenuMessage},
        {false, "btn_restart", GameResult::kReplayMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(c.won ? " after a win" : " after a loss"));
        endLevel(c.won, 100, 1);
        // The card leaves the HUD when "Remove" ends, so this reference keeps it alive for the
        // parent() check that follows.
        engine::RefPtr<GameResult> result(showAndEnter());
        ASSERT_NE(result.get(), nullptr);
        tapOn(result->getLayout(), c.button);
        EXPECT_TRUE(result->getBusy());
        EXPECT_TRUE(log->messages.empty()) << "not before the card has left";
        EXPECT_TRUE(result->getLayout()->isAnimationPlaying("Remove"));
        ASSERT_TRUE(runUntilEnded(result->getLayout(), "Remove"));
        // The whole list is compared, so a second message, or one left from the round before,
        // would fail as well as a wrong one.
        EXPECT_EQ(log->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(result->parent(), nullptr);
        EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagResult), nullptr);
    }
}

TEST_F(ResultScreen, ADoubleTapPostsOneMessage) {
    endLevel(true, 100, 1);
    engine::RefPtr<GameResult> result(showAndEnter());
    engine::WidgetContainer* layout = result->getLayout();
    tapOn(layout, "btn_menu");
    tapOn(layout, "btn_menu");
    tapOn(layout, "btn_continue");
    // The first tap decides. Neither the repeat nor the tap on another button replaces the pending
    // tag while the card is leaving.
    EXPECT_EQ(result->getPendingTag(), GameResult::kTagMenu);
    runner.runSeconds(1);
    EXPECT_EQ(log->messages, std::vector<std::string>{GameResult::kMenuMessage});
}

TEST_F(ResultScreen, ButtonsWaitForTheCardToArrive) {
    endLevel(false, 100, 0);
    GameResult* result = show();
    runner.runFrame();
    ASSERT_TRUE(result->getLayout()->isAnimationPlaying("Add"));
    tapOn(result->getLayout(), "btn_restart");
    // A tap during "Add" is dropped, not kept for later: the card is still not busy, and a second
    // tap is needed once it has arrived.
    EXPECT_FALSE(result->getBusy());
    runUntilEnded(result->getLayout(), "Add");
    tapOn(result->getLayout(), "btn_restart");
    EXPECT_TRUE(result->getBusy());
}

TEST_F(ResultScreen, TouchesBesideTheCardDoNotReachTheField) {
    useWideScreen();
    endLevel(false, 100, 0);
    // The field has to be ready to shoot first, otherwise an unchanged number of shots would prove
    // nothing about where the touches went.
    ASSERT_TRUE(runUntilReady());
    const int shotsBefore = hud->getLaveBubbleNum();
    showAndEnter();
    // In the margin of the wide screen, and on the card away from its buttons.
    for (engine::Vec2 at : {engine::Vec2{60, 900}, engine::Vec2{540, 900}}) {
        runner.tap(at);
        runner.runSeconds(0.5);
    }
    EXPECT_EQ(hud->getLaveBubbleNum(), shotsBefore);
}

TEST_F(ResultScreen, EachScreenCountsAndReportsTheLevel) {
    const int before = GlobalData::sharedGlobalData()->getGameResut();
    // find() accepts a match anywhere in the record, so calls left from earlier must go first. The
    // counter is not reset, hence the comparison with its value before.
    umeng::StandInRecord::clear();
    endLevel(true, 100, 1, 3);
    show();
    endLevel(false, 100, 0, 5);
    show();
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGameResut(), before + 2);
    const std::vector<std::string>& calls = umeng::StandInRecord::calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "finishLevel(\"3\")"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "failLevel(\"5\")"), calls.end());
}

TEST_F(ResultScreen, TheCardStandsInTheMiddleOfAWideScreen) {
    useWideScreen();
    endLevel(true, 100, 3);
    GameResult* result = showAndEnter();
    // The middle star stands for the card's centre, and it is measured only once "Add" has ended
    // and the card rests.
    const engine::Vec2 card = centreOf(named(result->getLayout(), "win_2star_2"));
    EXPECT_NEAR(card.x, engine::Director::shared().visibleSize().width * 0.5f, 0.5f);
}

}  // namespace
}  // namespace game
