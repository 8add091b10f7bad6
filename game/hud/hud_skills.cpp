/*
 * Runs the three skill buttons, whose slots 0 to 2 index both the skill state and the widgets.
 * findWidgets comes first, then load, which sets the types, then show, which reads the counts by
 * type. choose works on the counts that show last read and writes them back to the global state,
 * so it relies on an earlier show. Touches on a picture go through scaleAction, which remembers
 * the pressed picture and its resting scale between phases.
 */
#include "game/hud/hud_skills.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/transform_actions.h"
#include "engine/base/log.h"
#include "engine/ui/picture_widget.h"
#include "game/data/ui_config.h"
#include "game/hud/hud_widgets.h"
#include "game/platform/press_feedback.h"
#include "game/state/global_data.h"

namespace game {

namespace {

// Slots count from 0 but layout names from 1: slot 0 with "_pic" is main_skill1_pic. The suffix is
// joined as it stands, so "num_pic" gives main_skill1num_pic.
std::string skillName(int i, const char* suffix) {
    return "main_skill" + std::to_string(i + 1) + suffix;
}

// The press feedback's action, so a new press can stop one still running.
constexpr int kActionTagPress = 2060;
constexpr float kPressScale = 0.8f;

// The scale of skill button i's picture.
float pictureScale(int i) {
    const SKILLCHOICE& choice = UiConfig::getInstance()->mainskill;
    return i == 0 ? choice.fscal : i == 1 ? choice.sscal : choice.tscal;
}

}  // namespace

HudSkills::HudSkills() {
    GlobalData::sharedGlobalData()->getSlectedUiSkill(preLevel.furballs, preLevel.extraShots,
                                                      preLevel.doubleScore);
}

void HudSkills::findWidgets(const engine::WidgetContainer* layout,
                            const engine::Widget::TouchListener& onPicture,
                            const engine::Widget::TouchListener& onButton) {
    for (int i = 0; i < 3; ++i) {
        Widgets& w = widgets_[i];
        w.picture = findOfKind<engine::PictureWidget>(layout, skillName(i, "_pic"), true);
        if (w.picture) {
            // Tags follow the slot order, so skillOfPicture gets the slot back by subtraction.
            w.picture->setTag(kTagSkillPicture1 + i);
            w.picture->setTouchEnabled(true);
            w.picture->setTouchListener(onPicture);
        }
        w.countBackground = findOfKind<engine::Widget>(layout, skillName(i, "num_pic"), true);
        w.count = findLabel(layout, skillName(i, "_num"), true);
        w.buyButton = findOfKind<engine::Widget>(layout, skillName(i, "_bt"), true);
        if (w.buyButton) {
            w.buyButton->setTag(kTagSkillButton1 + i);
            w.buyButton->setTouchListener(onButton);
        }
    }
}

void HudSkills::load() {
    const UiConfig& config = *UiConfig::getInstance();
    // The types are set before any picture is looked at, so a slot without a picture widget is
    // still counted and paid under its type.
    skill[0].type = config.mainskill.first;
    skill[1].type = config.mainskill.second;
    skill[2].type = config.mainskill.three;
    const std::vector<SKILLITEMS>& offers = config.skillitems;
    for (int i = 0; i < 3; ++i) {
        engine::PictureWidget* picture = widgets_[i].picture;
        if (!picture) continue;
        const int type = skill[i].type;
        // The type is also the index into the offers. A type outside the list leaves this button's
        // picture as it is, and the other buttons are still loaded.
        if (type < 0 || type >= static_cast<int>(offers.size())) {
            engine::Log::write("hud: skill button %d has skill type %d, which nothing offers",
                               i + 1, type);
            continue;
        }
        picture->setPicture(offers[type].param[0].picpath);
        picture->setScale(pictureScale(i));
    }
}

void HudSkills::show() {
    GlobalData* global = GlobalData::sharedGlobalData();
    for (int i = 0; i < 3; ++i) {
        Skill& s = skill[i];
        const Widgets& w = widgets_[i];
        // The clamped count is kept, so a negative stored number is replaced when choose next
        // writes back.
        s.count = std::max(0, global->GetXXSkillNum(s.type));
        setLabelText(w.count, std::to_string(s.count));
        setShown(w.count, s.count > 0);
        setShown(w.countBackground, s.count > 0);
        // With none left the button offers the skill for sale.
        if (w.buyButton) {
            w.buyButton->setVisible(s.count == 0);
            w.buyButton->setEnabled(s.count == 0);
        }
    }
}

void HudSkills::choose(bool bomb, bool fireball, bool rainbow) {
    const bool chosen[] = {bomb, fireball, rainbow};
    GlobalData* global = GlobalData::sharedGlobalData();
    for (int i = 0; i < 3; ++i) {
        Skill& s = skill[i];
        // A skill chosen before and not fired is given back; the new choice is paid.
        if (s.inUse) ++s.count;
        // Of 3 bombs, choosing one leaves 2; choosing the bomb again goes to 3 and back to 2;
        // switching to the fireball restores 3. A chosen skill needs at least one left or to be in
        // use already, or its count falls below 0.
        if (chosen[i]) --s.count;
        s.inUse = chosen[i];
        // Written for unchosen slots too, since giving a skill back changes their count. The
        // labels stay as they are until the next show.
        global->SetXXSkillNum(s.type, s.count);
    }
}

void HudSkills::clearChoice() {
    // The counts stay, as choose has already paid. A flag left set would give the fired skill back
    // at the next choice.
    for (Skill& s : skill) s.inUse = false;
}

int HudSkills::skillOfPicture(int tag) {
    const int skill = tag - kTagSkillPicture1;
    // Tag 2068 gives slot 1; 2070 would give 3 and becomes -1.
    return skill >= 0 && skill < 3 ? skill : -1;
}

int HudSkills::skillOfButton(int tag) {
    const int skill = tag - kTagSkillButton1;
    return skill >= 0 && skill < 3 ? skill : -1;
}

bool HudSkills::scaleAction(engine::Widget* picture, engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            // A press that comes while the last one is still shrinking or growing back keeps the
            // scale from before that one, so quick taps never shrink the picture for good.
            if (picture->actionByTag(kActionTagPress)) {
                picture->stopActionByTag(kActionTagPress);
            } else {
                btn_scale = picture->scale();
            }
            pressed_ = picture;
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            // Only the picture pressed last can end a press. pressed_ is cleared below, so a
            // second end of the same press also returns false.
            if (picture != pressed_) return false;
            pressed_ = nullptr;
            // After a quick tap the shrinking may still be running; it must not work against the
            // growing back that starts below.
            picture->stopActionByTag(kActionTagPress);
            break;
        case engine::TouchPhase::Moved:
            return false;
    }
    const bool began = phase == engine::TouchPhase::Began;
    // The target is absolute: a picture resting at 0.5 shrinks to 0.4 and returns to 0.5, wherever
    // the stopped action had left it.
    engine::Action* action =
        engine::ScaleTo::create(kQuickPressTime, began ? btn_scale * kPressScale : btn_scale);
    action->setTag(kActionTagPress);
    picture->runAction(action);
    return !began;
}

bool HudSkills::buyLayerOpen() const {
    // The held reference keeps the dialog valid after it has removed itself, so its parent can
    // still be asked for.
    return buyLayer_ && buyLayer_->parent();
}

void HudSkills::closeBuyLayer() {
    if (buyLayerOpen()) buyLayer_->removeFromParent();
    // Dropped even when the dialog had already left the HUD, so that a closed one is not kept
    // alive.
    buyLayer_ = nullptr;
}

}  // namespace game
