/*
 * Turns taps on the HUD and the back key into skill choices, purchase dialogs and the pause
 * dialog. `attach` has to come first, since `findWidgets` already works through the skills it is
 * given and ties the widgets to the two touch callbacks. Each callback checks the state of the
 * level before it acts, and tells its widgets apart by their tags. The open dialogs are
 * remembered, here for pause and in the skills for the purchase, so that a second one is not
 * stacked on the first.
 */
#include "game/hud/hud_buttons.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_dialogs.h"
#include "game/hud/hud_level_end.h"
#include "game/hud/hud_skills.h"
#include "game/hud/hud_widgets.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

void playEffect(const char* name) {
    SoundControl::sharedSoundControl()->playEffect(name);
}

}  // namespace

// The pointers are borrowed, so all three objects must outlive the use of the buttons.
void HudButtons::attach(GameshooterLayer* hud, HudSkills* skills, const HudLevelEnd* levelEnd) {
    hud_ = hud;
    skills_ = skills;
    levelEnd_ = levelEnd;
}

void HudButtons::findWidgets(const engine::WidgetContainer* layout) {
    skills_->findWidgets(
        layout,
        [this](engine::Widget* sender, engine::TouchPhase phase) {
            mainUseSkillCallback(sender, phase);
        },
        [this](engine::Widget* sender, engine::TouchPhase phase) {
            mainBtCallback(sender, phase);
        });
    if (auto* pause = findOfKind<engine::Widget>(layout, "main_pause_bt", true)) {
        // The purchase buttons share this callback, and the tag is how it recognises pause.
        pause->setTag(kTagPauseButton);
        pause->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            mainBtCallback(sender, phase);
        });
    }
}

// The skills.

bool HudButtons::skillsAllowed() const {
    // The test for a ready bubble also protects `mainUseSkillCallback`, which uses that bubble
    // without checking it. With 4 of 5 goals and one shot left a skill may be chosen; at 5 of 5 it
    // may not.
    const MapLayer* map = hud_->mapLayer();
    return map->getReadyBubble() && map->getMapReady() && !map->getLauncherBusy() &&
           !map->getBubbleMoving() && hud_->getLaveBubbleNum() >= 1 &&
           hud_->getGainGoalNum() < hud_->getGoalNumber();
}

void HudButtons::mainUseSkillCallback(engine::Widget* sender, engine::TouchPhase phase) {
    const bool allowed = skillsAllowed();
    if (phase == engine::TouchPhase::Began && !allowed) return;
    // A picture shrunk by its press always comes back, even when the level has moved on.
    const bool released = skills_->scaleAction(sender, phase);
    // The conditions must still hold at the release: a press begun in time but let go too late
    // restores the picture and chooses nothing.
    if (!released || phase != engine::TouchPhase::Ended || !allowed) return;

    const int chosen = HudSkills::skillOfPicture(sender->tag());
    if (chosen < 0) return;
    const HudSkills::Skill& skill = skills_->skill[chosen];
    // Tested before the count, so another tap on a chosen skill neither pays again nor opens the
    // purchase dialog, whatever is left.
    if (skill.inUse) {
        playEffect("selectprop");
        return;
    }
    if (skill.count == 0) {
        addBuyUi(skill.type);
        return;
    }
    playEffect("selectprop");
    // Exactly one flag is true, so a skill chosen earlier is given back: going from the bomb, with
    // 2 left, to one of 3 fireballs leaves 3 bombs and 2 fireballs.
    hud_->changeUseSkillFlag(chosen == 0, chosen == 1, chosen == 2);
    Bubble* ready = hud_->mapLayer()->getReadyBubble();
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

void HudButtons::addBuyUi(int skillType) {
    if (skills_->buyLayerOpen()) return;
    playEffect("btn");
    // Set before the dialog is made, because the dialog sells the type it finds here.
    GlobalData::sharedGlobalData()->setBuySkillType(skillType);
    skills_->setBuyLayer(addHudDialog(HudDialog::SkillPurchase, hud_));
}

void HudButtons::redisplayMainUi() {
    skills_->setBuyLayer(nullptr);
    hud_->refreshShow();
}

// Pause and the back key.

bool HudButtons::tutorialRunning() {
    return UiConfig::getInstance()->getHaveGuid(UserData::sharedUserData()->curLevel) &&
           !UserData::sharedUserData()->getIsYingdaoEnd();
}

// The counted reference keeps a removed dialog alive, so its parent can still be asked for.
bool HudButtons::pauseOpen() const {
    // Restart and menu remove the dialog without a word to the HUD: the scene goes anyway.
    return pauseLayer_ && pauseLayer_->parent();
}

void HudButtons::addPauseUi() {
    pauseLayer_ = addHudDialog(HudDialog::Pause, hud_);
}

void HudButtons::mainBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (hud_->getLaveBubbleNum() < 1 || hud_->getGainGoalNum() >= hud_->getGoalNumber()) return;
    if (phase != engine::TouchPhase::Ended) return;
    if (sender->tag() == kTagPauseButton) {
        if (tutorialRunning() || levelEnd_->completing || pauseOpen()) return;
        playEffect("btn");
        addPauseUi();
        return;
    }
    const int skill = HudSkills::skillOfButton(sender->tag());
    if (skill < 0) return;
    playEffect("btn");
    addBuyUi(skills_->skill[skill].type);
}

void HudButtons::keyBackClicked() {
    // A closing screen may hang on the HUD or on the running scene, so both are searched.
    if (hud_->childByTag(GameshooterLayer::kTagResult) ||
        hud_->childByTag(GameshooterLayer::kTagOffer)) {
        return;
    }
    engine::Scene* running = engine::Director::shared().runningScene();
    if (running && running->childByTag(GameshooterLayer::kTagResult)) return;
    if (tutorialRunning() || levelEnd_->completing || pauseOpen()) return;
    // The purchase dialog goes first, so that pause does not open on top of it.
    skills_->closeBuyLayer();
    addPauseUi();
}

}  // namespace game
