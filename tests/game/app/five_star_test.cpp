// The rating prompt at a level's end: its words for a win and for a loss, what rating and
// "later" store, and how it hands back to the HUD.

#include "game/app/five_star.h"

#include <string>

#include "engine/platform/settings_store.h"
#include "game/app/game_result.h"
#include "game/hud/hud_dialogs.h"
#include "game/state/settings_keys.h"
#include "tests/game/app/dialogs_fixture.h"

namespace game {
namespace {

class RatingPrompt : public DialogScenario {
protected:
    // The prompt shown by the HUD at the end of a level; the result screen it may lead to is
    // the real one.
    FiveStar* show(bool won) {
        endLevel(won, 300, 1);
        setHudDialogFactory(HudDialog::Result,
                            [](GameshooterLayer*) { return GameResult::create(); });
        FiveStar* prompt = FiveStar::create();
        hud->addChild(prompt, GameshooterLayer::kZResult, GameshooterLayer::kTagOffer);
        runner.runFrame();
        return prompt;
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
    bool resultShown() const { return hud->childByTag(GameshooterLayer::kTagResult) != nullptr; }
    bool promptShown() const { return hud->childByTag(GameshooterLayer::kTagOffer) != nullptr; }
};

TEST_F(RatingPrompt, AWinAsksForARatingAndALossOffersARevival) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        FiveStar* prompt = show(won);
        ASSERT_NE(prompt->getLayout(), nullptr);
        EXPECT_EQ(named(prompt->getLayout(), "rate")->isVisible(), won);
        EXPECT_EQ(named(prompt->getLayout(), "reborn")->isVisible(), !won);
        EXPECT_EQ(named(prompt->getLayout(), "btn_rate")->tag(), FiveStar::kTagRate);
        EXPECT_EQ(named(prompt->getLayout(), "btn_close")->tag(), FiveStar::kTagClose);
    }
}

TEST_F(RatingPrompt, RatingAndLaterPutTheNextPromptOffByTenAndByFiveLevels) {
    struct Case {
        int storedLevel;  // -1: never answered
        const char* button;
        int levelAfter;
        bool rated;
    } cases[] = {
        {-1, "btn_rate", 18, true},
        {-1, "btn_close", 13, false},
        {20, "btn_rate", 30, true},
        {20, "btn_close", 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.storedLevel));
        store().remove(settings_key::kHaveRate);
        store().remove(settings_key::kHaveRateLevel);
        if (c.storedLevel >= 0) store().setInt(settings_key::kHaveRateLevel, c.storedLevel);
        FiveStar* prompt = show(true);
        tapOn(prompt->getLayout(), c.button);
        runner.runSeconds(0.3);
        // Saved at once, whatever comes next.
        store().setDataFolder(settings.path());
        EXPECT_EQ(store().getInt(settings_key::kHaveRateLevel, -1), c.levelAfter);
        EXPECT_EQ(store().getBool(settings_key::kHaveRate, false), c.rated);
    }
}

TEST_F(RatingPrompt, ADoubleTapAnswersOnce) {
    store().remove(settings_key::kHaveRateLevel);
    FiveStar* prompt = show(false);
    tapOn(prompt->getLayout(), "btn_rate");
    tapOn(prompt->getLayout(), "btn_rate");
    tapOn(prompt->getLayout(), "btn_close");
    runner.runSeconds(2);
    EXPECT_EQ(store().getInt(settings_key::kHaveRateLevel, -1), 18);
}

TEST_F(RatingPrompt, WhatFollowsEachAnswer) {
    struct Case {
        bool won;
        const char* button;
        double after;  // seconds from the release to the HUD's next step
        bool revived;  // three more shots rather than the result screen
    } cases[] = {
        {true, "btn_rate", 1.0, false},
        {true, "btn_close", 0.0, false},
        {false, "btn_rate", 1.0, true},
        {false, "btn_close", 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.won ? " after a win" : " after a loss"));
        FiveStar* prompt = show(c.won);
        const int shots = hud->getLaveBubbleNum();
        tapOn(prompt->getLayout(), c.button);
        // The release's scale-back takes 0.1 s; the rating waits a second more.
        runner.runSeconds(0.1 + c.after - 0.05);
        EXPECT_TRUE(promptShown()) << "not yet";
        EXPECT_FALSE(resultShown());
        runner.runSeconds(0.1);
        EXPECT_FALSE(promptShown());
        EXPECT_EQ(resultShown(), !c.revived);
        EXPECT_EQ(hud->getLaveBubbleNum(), shots + (c.revived ? 3 : 0));
    }
}

TEST_F(RatingPrompt, WithoutItsLayoutTheLevelGoesOnToItsResult) {
    content.remove(FiveStar::kLayoutFile);
    engine::LayoutReader::shared().purgeCache();
    show(false);
    runner.runFrame();
    EXPECT_FALSE(promptShown());
    EXPECT_TRUE(resultShown());
}

}  // namespace
}  // namespace game
