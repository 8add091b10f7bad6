// The HUD's controls and what follows a level's end: the skill pictures with their press
// feedback, the purchase and pause buttons, the back key, the revivals by coins and by video,
// and the dialogs' messages that lead out of the level.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/events/notification_center.h"
#include "game/hud/hud_dialogs.h"
#include "game/hud/hud_navigation.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/op_jni.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr HudDialog kDialogs[] = {HudDialog::Result, HudDialog::ExtraBubblesOffer,
                                  HudDialog::RatingPrompt, HudDialog::Pause,
                                  HudDialog::SkillPurchase};

// An offer of more shots that counts how often it was told the coins changed.
class CountingOffer : public engine::Node, public CoinsDisplay {
public:
    void refreshShow() override { ++refreshes; }
    int refreshes = 0;
};

// Where the HUD sent the player, with the gift flags as they were then.
struct Departure {
    std::string to;  // "loading" or "map"
    bool giftOrGame = false;
    bool giftShow = false;
    int level = 0;
};

class HudControls : public HudScenario {
protected:
    void SetUp() override {
        HudScenario::SetUp();
        for (HudDialog dialog : kDialogs) {
            setHudDialogFactory(dialog, [this, dialog](GameshooterLayer* asking) {
                EXPECT_EQ(asking, hud);
                ++made[dialog];
                engine::Node* node = dialog == HudDialog::ExtraBubblesOffer
                                         ? engine::make<CountingOffer>()
                                         : engine::Node::create();
                last[dialog] = node;
                return node;
            });
        }
        HudNavigation navigation;
        navigation.showLoadingScreen = [this] { depart("loading"); };
        navigation.showLevelMap = [this] { depart("map"); };
        setHudNavigation(navigation);
    }

    void TearDown() override {
        OpJni::_isVideoReady = false;
        OpJni::_coinsReward = 0;
        HudScenario::TearDown();
    }

    void depart(const std::string& to) {
        GlobalData* global = GlobalData::sharedGlobalData();
        departures.push_back({to, global->getGiftOrGame(), global->getGiftShow(),
                              UserData::sharedUserData()->curLevel});
    }

    // A level whose launcher is loaded and idle, past its tutorial.
    void startReady(int level) {
        start(level);
        UserData::sharedUserData()->setIsYingdaoEnd(true);
        ASSERT_TRUE(runUntilReady());
    }

    // Sounds closer together than the sound control's guard against repeats play once; the
    // next one here is heard.
    static void afterSoundGuard() { engine::Clock::advance(0.1); }

    // A press and release on a widget, as the layout reports them.
    void pressPicture(const std::string& name) {
        engine::Widget* picture = widget(name);
        ASSERT_NE(picture, nullptr) << name;
        hud->mainUseSkillCallback(picture, TouchPhase::Began);
        hud->mainUseSkillCallback(picture, TouchPhase::Ended);
    }
    void pressButton(const std::string& name) {
        engine::Widget* button = widget(name);
        ASSERT_NE(button, nullptr) << name;
        hud->mainBtCallback(button, TouchPhase::Began);
        hud->mainBtCallback(button, TouchPhase::Ended);
    }
    // A real tap on the widget's centre, through the touch dispatch.
    void tapWidget(const std::string& name) {
        engine::Widget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        runner.tap(
            w->convertToWorldSpace({w->contentSize().width / 2, w->contentSize().height / 2}));
        runner.runFrame();
    }

    // The last shot fired and the board at rest (there are no rules to say so): the one offer
    // opens at the first loss (at level 2 never the rating prompt).
    void lose() {
        ASSERT_TRUE(runUntilReady());
        hud->shots.left = 1;
        runner.tap({360, 800});
        runner.runFrames(30);
        ASSERT_EQ(hud->getLaveBubbleNum(), 0);
        hud->gameOver();
    }

    int count(const std::string& effect) const {
        int n = 0;
        for (const std::string& played : effectsPlayed()) n += played == "sound/" + effect + ".wav";
        return n;
    }

    int offersMade() const {
        return engine::SettingsStore::shared().getInt(GameshooterLayer::kResurrectionKey, -1);
    }

    GlobalData* global() const { return GlobalData::sharedGlobalData(); }

    std::map<HudDialog, int> made;
    std::map<HudDialog, engine::Node*> last;
    std::vector<Departure> departures;
};

// The skills.

TEST_F(HudControls, ASkillIsChosenSwappedAndFiredWithItsCountsKept) {
    startReady(2);  // bombs 2, fireballs 0, rainbows 5
    Bubble* ready = map->getReadyBubble();

    tapWidget("main_skill1_pic");
    EXPECT_EQ(global()->GetXXSkillNum(0), 1);
    EXPECT_TRUE(ready->getIsZhaDan());
    EXPECT_EQ(count("selectprop"), 1);

    // Chosen again before firing: only the sound.
    afterSoundGuard();
    audio.clearCalls();
    pressPicture("main_skill1_pic");
    EXPECT_EQ(global()->GetXXSkillNum(0), 1);
    EXPECT_EQ(count("selectprop"), 1);

    // The rainbow instead: the bomb comes back.
    pressPicture("main_skill3_pic");
    EXPECT_EQ(global()->GetXXSkillNum(0), 2);
    EXPECT_EQ(global()->GetXXSkillNum(2), 4);
    EXPECT_TRUE(ready->getIsCaiQiu());
    EXPECT_FALSE(ready->getIsZhaDan());
    EXPECT_TRUE(hud->skills.skill[2].inUse);
    EXPECT_EQ(made[HudDialog::SkillPurchase], 0);

    // None of the fireball left: it is offered for sale, and the rainbow stays chosen.
    pressPicture("main_skill2_pic");
    EXPECT_EQ(made[HudDialog::SkillPurchase], 1);
    EXPECT_EQ(global()->getBuySkillType(), 1);
    EXPECT_TRUE(hud->skills.skill[2].inUse);
    EXPECT_EQ(global()->GetXXSkillNum(2), 4);
    hud->redisplayMainUi(nullptr);

    // Fired: the choice is spent, nothing given back, and the counts wait for the next level.
    runner.tap({360, 800});
    runner.runFrame();
    EXPECT_FALSE(hud->skills.skill[2].inUse);
    EXPECT_EQ(global()->GetXXSkillNum(2), 4);
    EXPECT_EQ(UserData::sharedUserData()->GetXXSkillNum(2), 4);
}

TEST_F(HudControls, SkillPicturesTakeNoTouchUnlessTheLauncherIsIdleAndTheLevelPlays) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    } cases[] = {
        {"during the opening scroll", [this] { start(2, 1); }},
        {"no shots left",
         [this] {
             startReady(2);
             hud->shots.left = 0;
         }},
        {"goal complete",
         [this] {
             startReady(2);
             hud->goals.progress.collected = hud->goals.progress.needed;
         }},
        {"a shot on its way",
         [this] {
             startReady(2);
             runner.tap({360, 800});
             runner.runFrames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        audio.clearCalls();
        engine::Widget* bomb = widget("main_skill1_pic");
        const float scale = bomb->scale();
        hud->mainUseSkillCallback(bomb, TouchPhase::Began);
        runner.runFrames(3);
        EXPECT_FLOAT_EQ(bomb->scale(), scale);
        hud->mainUseSkillCallback(bomb, TouchPhase::Ended);
        pressPicture("main_skill2_pic");  // none left: would offer it for sale
        EXPECT_EQ(global()->GetXXSkillNum(0), 2);
        EXPECT_FALSE(hud->skills.skill[0].inUse);
        EXPECT_EQ(made[HudDialog::SkillPurchase], 0);
        EXPECT_TRUE(effectsPlayed().empty());
        game->removeFromParent();
        global()->SetXXSkillNum(0, 2);
    }
}

TEST_F(HudControls, APressedPictureShrinksAndComesBackToItsOwnScale) {
    startReady(2);
    engine::Widget* fireball = widget("main_skill2_pic");  // drawn at 0.9
    ASSERT_FLOAT_EQ(fireball->scale(), 0.9f);
    hud->mainUseSkillCallback(fireball, TouchPhase::Began);
    runner.runFrames(3);
    EXPECT_FLOAT_EQ(fireball->scale(), 0.9f * 0.8f);
    hud->mainUseSkillCallback(fireball, TouchPhase::Cancelled);
    runner.runFrames(3);
    EXPECT_FLOAT_EQ(fireball->scale(), 0.9f);
    EXPECT_EQ(made[HudDialog::SkillPurchase], 0);  // a cancel chooses nothing

    // Taps quicker than the feedback never shrink it for good.
    for (int i = 0; i < 5; ++i) {
        hud->mainUseSkillCallback(fireball, TouchPhase::Began);
        runner.runFrame();
        hud->mainUseSkillCallback(fireball, TouchPhase::Cancelled);
        runner.runFrame();
    }
    runner.runFrames(3);
    EXPECT_FLOAT_EQ(fireball->scale(), 0.9f);

    // A press the level overtakes (the goal completes under the finger) still lets go, but
    // chooses nothing.
    engine::Widget* bomb = widget("main_skill1_pic");
    hud->mainUseSkillCallback(bomb, TouchPhase::Began);
    runner.runFrames(3);
    hud->goals.progress.collected = hud->goals.progress.needed;
    hud->mainUseSkillCallback(bomb, TouchPhase::Ended);
    runner.runFrames(3);
    EXPECT_FLOAT_EQ(bomb->scale(), 1.0f);
    EXPECT_EQ(global()->GetXXSkillNum(0), 2);
}

TEST_F(HudControls, APurchaseButtonOpensOnePurchaseDialogAndItsClosingShowsTheNewCount) {
    startReady(2);
    engine::Widget* buy = widget("main_skill2_bt");
    ASSERT_TRUE(buy->isVisible());  // no fireballs
    tapWidget("main_skill2_bt");
    EXPECT_EQ(made[HudDialog::SkillPurchase], 1);
    EXPECT_EQ(global()->getBuySkillType(), 1);
    EXPECT_EQ(count("btn"), 1);
    engine::Node* dialog = last[HudDialog::SkillPurchase];
    EXPECT_EQ(dialog->parent(), hud);
    EXPECT_EQ(dialog->zOrder(), GameshooterLayer::kZBuyDialog);
    pressButton("main_skill2_bt");
    EXPECT_EQ(made[HudDialog::SkillPurchase], 1);

    // The dialog sells three, posts its message and goes.
    global()->SetXXSkillNum(1, 3);
    engine::NotificationCenter::shared().post(GameshooterLayer::kBuyClosedMessage);
    dialog->removeFromParent();
    EXPECT_EQ(hud->skills.skill[1].count, 3);
    EXPECT_FALSE(buy->isVisible());
    // With the count above 0 the picture chooses the fireball.
    pressPicture("main_skill2_pic");
    EXPECT_EQ(global()->GetXXSkillNum(1), 2);
    EXPECT_TRUE(map->getReadyBubble()->getIsHuoQiu());
}

// Pause and the back key.

TEST_F(HudControls, ThePauseButtonOpensThePauseDialogOnlyWhileTheLevelIsPlayed) {
    struct Case {
        const char* what;
        int level;
        bool tutorialDone;
        std::function<void(RecordingHud&)> setUp;
        bool opens;
    } cases[] = {
        {"playing", 2, false, [](RecordingHud&) {}, true},
        {"tutorial running", 1, false, [](RecordingHud&) {}, false},
        {"tutorial done", 1, true, [](RecordingHud&) {}, true},
        {"completing", 2, false, [](RecordingHud& h) { h.levelEnd.completing = true; }, false},
        {"no shots left", 2, false, [](RecordingHud& h) { h.shots.left = 0; }, false},
        {"goal complete", 2, false,
         [](RecordingHud& h) { h.goals.progress.collected = h.goals.progress.needed; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        made.clear();
        start(c.level);
        UserData::sharedUserData()->setIsYingdaoEnd(c.tutorialDone);
        c.setUp(*hud);
        afterSoundGuard();
        audio.clearCalls();
        pressButton("main_pause_bt");
        EXPECT_EQ(made[HudDialog::Pause], c.opens ? 1 : 0);
        EXPECT_EQ(count("btn"), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(hud->getPauseLayer(), last[HudDialog::Pause]);
            EXPECT_EQ(hud->getPauseLayer()->zOrder(), GameshooterLayer::kZPauseDialog);
            // One pause dialog at a time.
            pressButton("main_pause_bt");
            EXPECT_EQ(made[HudDialog::Pause], 1);
        }
        game->removeFromParent();
    }
}

TEST_F(HudControls, TheBackKeyOpensPauseUnlessSomethingCloserToTheLevelsEndIsOpen) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool opens;
    } cases[] = {
        {"result on the HUD", [this] { hud->addChild(engine::Node::create(), 34, 7777); }, false},
        {"offer or rating prompt on the HUD",
         [this] { hud->addChild(engine::Node::create(), 34, 81111); }, false},
        {"result on the running scene (the offer closed)",
         [this] { scene->addChild(engine::Node::create(), 34, 7777); }, false},
        {"tutorial running", [] { UserData::sharedUserData()->setIsYingdaoEnd(false); }, false},
        {"completing", [this] { hud->levelEnd.completing = true; }, false},
        {"pause open", [this] { pressButton("main_pause_bt"); }, false},
        // The back key, unlike the button, needs no shots left.
        {"no shots left", [this] { hud->shots.left = 0; }, true},
        {"playing", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        made.clear();
        start(1);  // the level with a tutorial
        UserData::sharedUserData()->setIsYingdaoEnd(true);
        c.setUp();
        const int pausesBefore = made[HudDialog::Pause];
        afterSoundGuard();
        audio.clearCalls();
        runner.press(engine::Key::Back);
        runner.runFrame();
        EXPECT_EQ(made[HudDialog::Pause] - pausesBefore, c.opens ? 1 : 0);
        EXPECT_EQ(count("btn"), 1);  // the scene's, whatever follows
        game->removeFromParent();
        scene->removeChildByTag(7777);
    }
}

TEST_F(HudControls, TheBackKeyClosesAnOpenPurchaseDialogOnlyWhenPauseOpens) {
    startReady(2);
    pressButton("main_skill2_bt");
    engine::RefPtr<engine::Node> purchase(last[HudDialog::SkillPurchase]);
    // Completing: nothing at all, the purchase dialog stays.
    hud->levelEnd.completing = true;
    hud->keyBackClicked();
    EXPECT_EQ(purchase->parent(), hud);
    EXPECT_EQ(made[HudDialog::Pause], 0);

    hud->levelEnd.completing = false;
    hud->keyBackClicked();
    EXPECT_EQ(purchase->parent(), nullptr);
    EXPECT_EQ(made[HudDialog::Pause], 1);
    // Forgotten: a purchase button opens a new one.
    hud->setPauseLayer(nullptr);
    pressButton("main_skill2_bt");
    EXPECT_EQ(made[HudDialog::SkillPurchase], 2);
}

TEST_F(HudControls, APauseDialogThatRemovedItselfNoLongerBlocksPause) {
    startReady(2);
    pressButton("main_pause_bt");
    ASSERT_EQ(made[HudDialog::Pause], 1);
    // Resume: the dialog clears the HUD's reference and goes.
    hud->getPauseLayer()->removeFromParent();
    hud->setPauseLayer(nullptr);
    hud->keyBackClicked();
    EXPECT_EQ(made[HudDialog::Pause], 2);
    // Gone without a word (restart or menu): still not in the way, and no dangling dialog.
    hud->getPauseLayer()->removeFromParent();
    runner.runFrame();
    pressButton("main_pause_bt");
    EXPECT_EQ(made[HudDialog::Pause], 3);
}

TEST_F(HudControls, WithoutTheirDialogsTheControlsOnlyLog) {
    RemoveGameParts();
    GameshooterScene::setHudFactory([](int level, GameshooterScene* scene, b2World* world) {
        return static_cast<GameHud*>(RecordingHud::create(level, scene, world));
    });
    startReady(2);
    engine::LogCapture log;
    pressButton("main_pause_bt");
    pressButton("main_skill2_bt");
    hud->keyBackClicked();
    EXPECT_EQ(log.count("hud: no pause dialog to show yet"), 2);
    EXPECT_EQ(log.count("hud: no skill purchase dialog to show yet"), 1);
    EXPECT_EQ(hud->getPauseLayer(), nullptr);
    engine::NotificationCenter::shared().post(GameshooterLayer::kResultNextMessage);
    EXPECT_EQ(log.count("hud: no loading screen to leave level 3 by"), 1);
}

// Revivals.

TEST_F(HudControls, ShotsBoughtWithCoinsReviveOnceAndTheNextLossEndsOnTheResult) {
    startReady(2);
    global()->SetUserGold(25);
    lose();
    ASSERT_EQ(made[HudDialog::ExtraBubblesOffer], 1);

    // The offer takes the shots and goes.
    hud->add3Bubble(false);
    last[HudDialog::ExtraBubblesOffer]->removeFromParent();
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_EQ(hud->shotsLabel()->text(), "3");
    EXPECT_EQ(global()->GetUserGold(), 15);
    EXPECT_FALSE(hud->levelEnd.verdictGiven);
    EXPECT_TRUE(runUntilReady());

    lose();
    EXPECT_EQ(made[HudDialog::ExtraBubblesOffer], 1);
    EXPECT_EQ(made[HudDialog::Result], 1);
    EXPECT_NE(hud->childByTag(GameshooterLayer::kTagResult), nullptr);
    EXPECT_EQ(offersMade(), 1);
}

TEST_F(HudControls, ARevivalLoadsTheEmptiedLauncherAgain) {
    startReady(6);
    while (hud->getLaveBubbleNum() > 0) {
        ASSERT_TRUE(runUntilReady());
        runner.tap({360, 800});
        runner.runFrame();
    }
    runner.runFrames(60);
    ASSERT_EQ(map->getShootingBubble(), nullptr);
    hud->GameResurrection(nullptr);
    EXPECT_TRUE(runUntilReady());
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
}

TEST_F(HudControls, FreeShotsCostNoCoins) {
    startReady(2);
    global()->SetUserGold(25);
    lose();
    hud->add3Bubble(true);
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_EQ(global()->GetUserGold(), 25);
}

TEST_F(HudControls, TheHostsVideoRewardRevivesASecondLaterAndRemovesTheOffer) {
    startReady(2);
    global()->SetUserGold(25);
    lose();
    ASSERT_NE(hud->childByTag(GameshooterLayer::kTagOffer), nullptr);
    // The offer asks for a video.
    global()->setfreeFuhuo(true);
    HostCallbacks::coinsReward(5);
    EXPECT_FALSE(global()->getfreeFuhuo());
    runner.runSeconds(0.9);
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    EXPECT_NE(hud->childByTag(GameshooterLayer::kTagOffer), nullptr);
    audio.clearCalls();
    runner.runSeconds(0.2);
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagOffer), nullptr);
    EXPECT_EQ(count("buy"), 1);
    // The reward paid in shots, not in coins.
    EXPECT_EQ(global()->GetUserGold(), 25);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_TRUE(runUntilReady());

    // Lost again: the result, no second offer.
    lose();
    EXPECT_EQ(made[HudDialog::Result], 1);
    EXPECT_EQ(made[HudDialog::ExtraBubblesOffer], 1);
}

TEST_F(HudControls, TwoRewardsWithinTheSecondReviveOnce) {
    startReady(2);
    lose();
    hud->lateGameResurrection();
    runner.runSeconds(0.5);
    hud->lateGameResurrection();
    runner.runSeconds(2);
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
}

TEST_F(HudControls, TheRatingPromptRevivesOrShowsTheResult) {
    startReady(4);  // no video, never rated: the rating prompt
    lose();
    ASSERT_EQ(made[HudDialog::RatingPrompt], 1);
    // Rated: the revival; the prompt may have gone already.
    last[HudDialog::RatingPrompt]->removeFromParent();
    hud->GameResurrection(nullptr);
    EXPECT_EQ(hud->getLaveBubbleNum(), 3);
    EXPECT_FALSE(hud->levelEnd.verdictGiven);

    hud->toWinlayer();
    EXPECT_EQ(made[HudDialog::Result], 1);
    engine::Node* result = hud->childByTag(GameshooterLayer::kTagResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->zOrder(), GameshooterLayer::kZResult);
}

TEST_F(HudControls, NewCoinsReachAnOpenOfferAndNothingElse) {
    startReady(2);
    hud->refreshGold();  // nothing open
    lose();
    auto* offer = dynamic_cast<CountingOffer*>(last[HudDialog::ExtraBubblesOffer]);
    ASSERT_NE(offer, nullptr);
    hud->refreshGold();
    EXPECT_EQ(offer->refreshes, 1);

    // A rating prompt under the same tag shows no coins.
    offer->removeFromParent();
    hud->addChild(engine::Node::create(), GameshooterLayer::kZResult, GameshooterLayer::kTagOffer);
    hud->refreshGold();
    EXPECT_EQ(offer->refreshes, 1);
}

// The way out.

TEST_F(HudControls, TheDialogsMessagesLeaveTheLevelWithTheGiftFlagsSet) {
    struct Case {
        const char* message;
        int level;
        int levelCount;  // the level map's
        Departure expected;
    } cases[] = {
        {"pause_menu_msg", 3, 6, {"loading", true, false, 3}},
        {"result_menu_msg", 6, 6, {"loading", true, false, 6}},
        {"pause_replay_msg", 3, 6, {"loading", false, false, 3}},
        {"result_replay_msg", 5, 6, {"loading", false, false, 5}},
        {"result_replay_msg", 6, 6, {"loading", true, true, 6}},
        {"result_next_msg", 3, 6, {"loading", false, false, 4}},
        {"result_next_msg", 5, 6, {"loading", true, true, 6}},
        // The last level, whether by the map's count or by the files (six here): the map.
        {"result_next_msg", 6, 6, {"map", false, false, 6}},
        {"result_next_msg", 4, 4, {"map", false, false, 4}},
        {"result_next_msg", 6, 8, {"map", false, false, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " from level " + std::to_string(c.level));
        departures.clear();
        UiConfig::getInstance()->levelCount = c.levelCount;
        start(c.level);
        // The flags as another screen left them.
        global()->setGiftOrGame(false);
        global()->setGiftShow(false);
        engine::NotificationCenter::shared().post(c.message);
        ASSERT_EQ(departures.size(), 1u);
        const Departure& d = departures[0];
        EXPECT_EQ(d.to, c.expected.to);
        if (d.to == "loading") {
            EXPECT_EQ(d.giftOrGame, c.expected.giftOrGame);
            EXPECT_EQ(d.giftShow, c.expected.giftShow);
        }
        EXPECT_EQ(d.level, c.expected.level);
        game->removeFromParent();
    }
}

TEST_F(HudControls, AHudOffTheStageHearsNoMessage) {
    start(2);
    game->removeFromParent();
    for (const char* message : {"pause_menu_msg", "pause_replay_msg", "result_menu_msg",
                                "result_replay_msg", "result_next_msg", "buy_xn_nnn_msg"}) {
        engine::NotificationCenter::shared().post(message);
    }
    EXPECT_TRUE(departures.empty());
    EXPECT_EQ(UserData::sharedUserData()->curLevel, 2);
}

}  // namespace
}  // namespace game
