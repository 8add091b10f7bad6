// The HUD's combo show: the counters that print the combo inside an animation, and the badges,
// a ladder of bands plus the ones that play at one exact combo.

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/labels.h"
#include "game/core/gameshooter_scene.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_look.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

// The movement a badge rests in, out of sight.
constexpr const char* kBadgeRest = "add";
// The one exact-combo badge that plays over the HUD; the others play over the game scene.
constexpr const char* kPopBadge = "comboFX_pop";
constexpr int kZPopBadge = 50000;

const COMBOFONT* comboFont(const std::vector<COMBOFONT>& fonts, int th) {
    for (const COMBOFONT& font : fonts) {
        if (font.th == th) return &font;
    }
    return nullptr;
}

void playAfresh(engine::Armature* arm, const std::string& movement) {
    arm->stop();
    arm->play(movement);
}

void rest(COMBOARMWITHHIT& badge) {
    playAfresh(badge.arm.get(), kBadgeRest);
    badge.shown = false;
}

}  // namespace

void GameshooterLayer::replaceComboBoneWithLabel() {
    comb_fonts.clear();
    comb_arms.clear();
    for (const COMBOARM& file : UiConfig::getInstance()->ComboArm) {
        engine::ArmatureStore::shared().addFile(file.armpath);
    }
    buildComboCounters();
    buildComboBadges();
}

void GameshooterLayer::buildComboCounters() {
    const UiConfig& config = *UiConfig::getInstance();
    const engine::Size visible = engine::Director::shared().visibleSize();
    for (const COMBOFONTPARAM& param : config.ComboFontParam) {
        COMBOFONTWITHHIT counter;
        counter.num = param.num;
        counter.arm = engine::Armature::create(param.armname);
        counter.displayname = param.displayname;
        counter.addstr = param.addstr;
        const COMBOFONT* font = comboFont(config.ComboFont, param.th);
        engine::Bone* bone = counter.arm ? counter.arm->bone(param.exchangebone) : nullptr;
        if (counter.arm && font && !bone) {
            engine::Log::write("hud: combo counter \"%s\" has no bone \"%s\" for its number",
                               param.armname.c_str(), param.exchangebone.c_str());
        }
        if (font && bone) {
            engine::DigitLabel* label =
                engine::DigitLabel::create(intToString(param.num) + param.addstr, font->picpath,
                                           font->width, font->heigh, '0');
            label->setScaleX(param.scalx);
            label->setScaleY(param.scaly);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(bone->contentSize().width / 2, bone->contentSize().height / 2);
            // The number bone lies turned back by a quarter.
            label->setRotation(90);
            bone->replaceDisplay(label);
            counter.label = label;
        }
        if (counter.arm) {
            counter.arm->setPosition(param.persetx * visible.width, param.persety * visible.height);
            // Its setup pose is not a combo: it shows from its first combo on.
            counter.arm->setVisible(false);
            addChild(counter.arm.get());
        }
        comb_fonts.push_back(std::move(counter));
    }
}

void GameshooterLayer::buildComboBadges() {
    const engine::Size visible = engine::Director::shared().visibleSize();
    for (const COMBOARMPARAM& param : UiConfig::getInstance()->ComboArmParam) {
        COMBOARMWITHHIT badge;
        badge.num = param.num;
        badge.current = param.current;
        badge.displayname = param.displayname;
        badge.arm = engine::Armature::create(param.armname);
        if (engine::Armature* arm = badge.arm.get()) {
            arm->setPosition(param.persetx * visible.width, param.persety * visible.height);
            if (!param.current) {
                addChild(arm);
            } else if (param.armname == kPopBadge || !scene) {
                addChild(arm, kZPopBadge);
            } else {
                scene->addChild(arm);
            }
            arm->play(kBadgeRest);
        }
        comb_arms.push_back(std::move(badge));
    }
}

void GameshooterLayer::gameComb(int comboCount) {
    combo_num = comboCount;
    if (comboCount == 5) SoundControl::sharedSoundControl()->playEffect("5combo");
    showComboCounter(comboCount);
    showComboBadges(comboCount);
}

void GameshooterLayer::showComboCounter(int combo) {
    const COMBOFONTWITHHIT* counter =
        bandFor(comb_fonts, combo, [](const COMBOFONTWITHHIT& entry) { return entry.num; });
    // Below the first band there is no combo to show.
    if (!counter || (counter == &comb_fonts.front() && combo < counter->num)) return;
    if (!counter->arm) return;
    if (counter->label) counter->label->setText(intToString(combo) + counter->addstr);
    counter->arm->setVisible(true);
    playAfresh(counter->arm.get(), counter->displayname);
}

void GameshooterLayer::showComboBadges(int combo) {
    for (std::size_t j = 0; j < comb_arms.size(); ++j) {
        COMBOARMWITHHIT& badge = comb_arms[j];
        if (j == 0 && combo < badge.num) {
            for (COMBOARMWITHHIT& other : comb_arms) {
                if (other.shown) rest(other);
            }
            return;
        }
        if (badge.current) {
            // Plays at every combo of its number, repeats included.
            if (combo == badge.num && badge.arm) playAfresh(badge.arm.get(), badge.displayname);
            continue;
        }
        // The ladder badge of the combo's band (the last one past every band) stays on show.
        if (combo <= badge.num || j + 1 == comb_arms.size()) {
            if (badge.arm && !badge.shown) {
                playAfresh(badge.arm.get(), badge.displayname);
                badge.shown = true;
            }
            return;
        }
        if (badge.shown) rest(badge);
    }
}

}  // namespace game
