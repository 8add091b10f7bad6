// The HUD's controls and what follows a level's end: the skill pictures and purchase buttons,
// pause and the back key, the revivals, and the dialogs' messages that lead out of the level.

#include <algorithm>

#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/scene/scene.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_dialogs.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr const char* kRevivalTimer = "lateGameResurrection1";
constexpr float kRevivalDelay = 1.0f;
// A revival after a rating or a video.
constexpr int kRevivalShots = 3;
// The offer's shots bought with coins.
constexpr int kAddShotsPrice = 10;

void playEffect(const char* name) {
    SoundControl::sharedSoundControl()->playEffect(name);
}

}  // namespace

// The skills.

bool GameshooterLayer::skillsAllowed() const {
    return map_layer->getReadyBubble() && map_layer->getMapReady() &&
           !map_layer->getLauncherBusy() && !map_layer->getBubbleMoving() && shots.left >= 1 &&
           goals.progress.collected < goals.progress.needed;
}

void GameshooterLayer::mainUseSkillCallback(engine::Widget* sender, engine::TouchPhase phase) {
    const bool allowed = skillsAllowed();
    if (phase == engine::TouchPhase::Began && !allowed) return;
    // A picture shrunk by its press always comes back, even when the level has moved on.
    const bool released = skills.scaleAction(sender, phase);
    if (!released || phase != engine::TouchPhase::Ended || !allowed) return;

    const int chosen = HudSkills::skillOfPicture(sender->tag());
    if (chosen < 0) return;
    const HudSkills::Skill& skill = skills.skill[chosen];
    if (skill.inUse) {
        playEffect("selectprop");
        return;
    }
    if (skill.count == 0) {
        addBuyUi(skill.type);
        return;
    }
    playEffect("selectprop");
    changeUseSkillFlag(chosen == 0, chosen == 1, chosen == 2);
    Bubble* ready = map_layer->getReadyBubble();
    switch (chosen) {
        case 0:
            ready->changeToZhaDan();
            break;
        case 1:
            ready->changeToHuoQiu();
            break;
        default:
            ready->changeToCaiQiu();
            break;
    }
}

void GameshooterLayer::addBuyUi(int skillType) {
    if (skills.buyLayerOpen()) return;
    playEffect("btn");
    GlobalData::sharedGlobalData()->setBuySkillType(skillType);
    skills.setBuyLayer(addHudDialog(HudDialog::SkillPurchase, this));
}

void GameshooterLayer::redisplayMainUi(engine::Ref*) {
    skills.setBuyLayer(nullptr);
    refreshShow();
}

// Pause and the back key.

bool GameshooterLayer::tutorialRunning() const {
    return UiConfig::getInstance()->getHaveGuid(UserData::sharedUserData()->curLevel) &&
           !UserData::sharedUserData()->getIsYingdaoEnd();
}

bool GameshooterLayer::pauseOpen() const {
    // Restart and menu remove the dialog without a word to the HUD: the scene goes anyway.
    return pause_layer && pause_layer->parent();
}

void GameshooterLayer::addPauseUi() {
    pause_layer = addHudDialog(HudDialog::Pause, this);
}

void GameshooterLayer::mainBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (shots.left < 1 || goals.progress.collected >= goals.progress.needed) return;
    if (phase != engine::TouchPhase::Ended) return;
    if (sender->tag() == kTagPauseButton) {
        if (tutorialRunning() || levelEnd.completing || pauseOpen()) return;
        playEffect("btn");
        addPauseUi();
        return;
    }
    const int skill = HudSkills::skillOfButton(sender->tag());
    if (skill < 0) return;
    playEffect("btn");
    addBuyUi(skills.skill[skill].type);
}

void GameshooterLayer::keyBackClicked() {
    if (childByTag(kTagResult) || childByTag(kTagOffer)) return;
    engine::Scene* running = engine::Director::shared().runningScene();
    if (running && running->childByTag(kTagResult)) return;
    if (tutorialRunning() || levelEnd.completing || pauseOpen()) return;
    skills.closeBuyLayer();
    addPauseUi();
}

// Revivals.

void GameshooterLayer::addShots(int n) {
    shots.left += n;
    reduceBubble(0);
    map_layer->initReadyBubble();
    // More shots: the level plays on, and its next end is evaluated and closed anew; a loss
    // that waited for goal items still flying is void.
    levelEnd.verdictGiven = false;
    levelEnd.endScreenAsked = false;
    levelEnd.lossAwaitsFlights = false;
}

void GameshooterLayer::add3Bubble(bool free) {
    if (!free) {
        GlobalData* global = GlobalData::sharedGlobalData();
        global->SetUserGold(std::max(0, global->GetUserGold() - kAddShotsPrice));
    }
    addShots(UiConfig::getInstance()->add3bubblenum);
}

void GameshooterLayer::GameResurrection(engine::Ref*) {
    removeChildByTag(kTagOffer);  // none after a rating prompt that removed itself
    playEffect("buy");
    add3Bubble1();
}

void GameshooterLayer::add3Bubble1() {
    addShots(kRevivalShots);
}

void GameshooterLayer::lateGameResurrection() {
    // A second reward within the second replaces the timer: one revival.
    scheduleOnce(
        kRevivalTimer, [this](float) { lateGameResurrection1(); }, kRevivalDelay);
}

void GameshooterLayer::lateGameResurrection1() {
    GameResurrection(nullptr);
}

void GameshooterLayer::toWinlayer() {
    levelEnd.addDialog(HudDialog::Result);
}

void GameshooterLayer::refreshGold() {
    // A rating prompt under the same tag shows no coins.
    if (auto* offer = dynamic_cast<CoinsDisplay*>(childByTag(kTagOffer))) offer->refreshShow();
}

// The dialogs' messages and the way out.

void GameshooterLayer::initAcceptObserMsg() {
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    const struct {
        const char* message;
        void (GameshooterLayer::*handler)(engine::Ref*);
    } observed[] = {
        {kBuyClosedMessage, &GameshooterLayer::redisplayMainUi},
        {kPauseReplayMessage, &GameshooterLayer::replayGameMainUi},
        {kPauseMenuMessage, &GameshooterLayer::gotoLevelScrollLayer},
        {kResultMenuMessage, &GameshooterLayer::gotoLevelScrollLayer},
        {kResultReplayMessage, &GameshooterLayer::replayGameMainUi},
        {kResultNextMessage, &GameshooterLayer::goToNextLevel},
        {UserData::kColorBlindChanged, &GameshooterLayer::followColorBlindMode},
    };
    for (const auto& entry : observed) {
        const auto handler = entry.handler;
        center.addObserver(this, entry.message,
                           [this, handler](engine::Ref* object) { (this->*handler)(object); });
    }
}

void GameshooterLayer::gotoLevelScrollLayer(engine::Ref*) {
    levelEnd.toLevelMap();
}

void GameshooterLayer::replayGameMainUi(engine::Ref*) {
    levelEnd.replay();
}

void GameshooterLayer::goToNextLevel(engine::Ref*) {
    levelEnd.toNextLevel();
}

void GameshooterLayer::followColorBlindMode(engine::Ref*) {
    const bool shown = UserData::sharedUserData()->GetIsColorBlindOn();
    if (map_layer) map_layer->showColorSymbols(shown);
    goals.showSymbol(shown);
}

}  // namespace game
