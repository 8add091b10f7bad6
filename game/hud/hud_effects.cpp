/*
 * Plays what moves over the level: flying points, combo counters and badges, and the goal items
 * and stars on their way to the top panel. `attach` comes before the rest, and `buildCombo` must
 * have filled the two combo lists before `showCombo` has anything to show. The combo parts are
 * built once and replayed, whereas score labels and goal items are made for one flight and remove
 * themselves. A flight reports its landing through the `arrived` callback, so the caller can count
 * an item when it is seen to arrive.
 */
#include "game/hud/hud_effects.h"

#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/scene/labels.h"
#include "engine/scene/layer.h"
#include "game/core/color_symbols.h"
#include "game/core/play_field.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_goals.h"
#include "game/hud/hud_look.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

// The movement a badge rests in, out of sight.
constexpr const char* kBadgeRest = "add";
// The one exact-combo badge that plays over the HUD; the others play over the game scene.
constexpr const char* kPopBadge = "comboFX_pop";
constexpr int kZPopBadge = 50000;
// Star flights end just above their place's origin.
const engine::Vec2 kStarPlace(0, 3);

void play(const char* effect) {
    SoundControl::sharedSoundControl()->playEffect(effect);
}

// Combo pieces stand at fractions of the field, which a wide screen shows in the middle.
engine::Vec2 fieldFraction(float x, float y) {
    // The point (0.5, 0.5) is the middle of the field, wherever the field's origin lies.
    const engine::Vec2 origin = PlayFieldOrigin();
    return {origin.x + x * kPlayFieldWidth, origin.y + y * kPlayFieldHeight};
}

// Takes the first font with this `th`, or null, in which case the counter is built without a
// number.
const COMBOFONT* comboFont(const std::vector<COMBOFONT>& fonts, int th) {
    for (const COMBOFONT& font : fonts) {
        if (font.th == th) return &font;
    }
    return nullptr;
}

// The stop makes a movement that is still running begin again when it is asked for twice.
void playAfresh(engine::Armature* arm, const std::string& movement) {
    arm->stop();
    arm->play(movement);
}

// Needs an armature. Callers may rely on `shown` for that, since it is set only after the armature
// was checked.
void rest(COMBOARMWITHHIT& badge) {
    playAfresh(badge.arm.get(), kBadgeRest);
    badge.shown = false;
}

// Some goal items wait in place before they fly.
float goalFlightDelay(const std::string& armName) {
    if (armName == "star") return 1.0f;
    if (armName == "zuanshi") return 0.3f;
    return 0;
}

}  // namespace

// Both nodes are borrowed. The scene may be null; badges meant for it then go onto the HUD.
void HudEffects::attach(engine::Layer* hud, engine::Node* scene) {
    hud_ = hud;
    scene_ = scene;
}

// Points.

void HudEffects::makeScoreLabel(int points, engine::Vec2 position, bool big) {
    const UiConfig& config = *UiConfig::getInstance();
    const SCOREPARAM* band = bandFor(big ? config.bigscoreparam : config.scoreparam, points,
                                     [](const SCOREPARAM& entry) { return entry.socre; });
    if (!band) {
        engine::Log::write("hud: the configuration has no %s score bands; %d points fly no label",
                           big ? "big" : "ordinary", points);
        return;
    }
    engine::DigitLabel* label = engine::DigitLabel::create(std::to_string(points), band->atlaspng,
                                                           band->width, band->height, '0');
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScaleX(band->scalx);
    label->setScaleY(band->scaly);
    label->setPosition(position);
    if (band->setcolor) label->setColor(colourOf(band->colorr, band->colorg, band->colorb));
    // The label lives for 0.2 s of pop plus `displaytime`: with 1 s it rises for 0.7 s, fades for
    // 0.3 s and is gone after 1.2 s. The two pop factors, 1.5 and 0.6666667, multiply to 1, which
    // brings it back to the band's scale.
    hud_->addChild(label, GameshooterLayer::kZFlying);

    // A pop (up by half, back down), then a rise and a fade.
    label->runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::ScaleBy::create(0.1f, 1.5f)),
        engine::EaseSineIn::create(engine::ScaleBy::create(0.1f, 0.6666667f)),
        engine::MoveBy::create(band->displaytime * 0.7f, {0, band->ydistance}),
        engine::FadeOut::create(band->displaytime * 0.3f),
        engine::CallFunc::create([](engine::Node* node) { node->removeFromParent(); }),
    }));
}

// Combo.

void HudEffects::buildCombo() {
    comboFonts.clear();
    comboArms.clear();
    // The files go into the store first, because the builders below create their armatures by
    // name.
    for (const COMBOARM& file : UiConfig::getInstance()->ComboArm) {
        engine::ArmatureStore::shared().addFile(file.armpath);
    }
    buildComboCounters();
    buildComboBadges();
}

// Makes one entry for each configured counter, even when its armature, font or bone is missing, so
// the bands keep their limits; `showComboCounter` skips the parts that are absent.
void HudEffects::buildComboCounters() {
    const UiConfig& config = *UiConfig::getInstance();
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
                engine::DigitLabel::create(std::to_string(param.num) + param.addstr, font->picpath,
                                           font->width, font->heigh, '0');
            label->setScaleX(param.scalx);
            label->setScaleY(param.scaly);
            label->setAnchorPoint({0.5f, 0.5f});
            // Centred in the bone: one of 60 by 40 puts the label at (30, 20).
            label->setPosition(bone->contentSize().width / 2, bone->contentSize().height / 2);
            // The number bone lies turned back by a quarter.
            label->setRotation(90);
            bone->replaceDisplay(label);
            // Kept so that `showComboCounter` can change the number inside the armature later.
            counter.label = label;
        }
        if (counter.arm) {
            counter.arm->setPosition(fieldFraction(param.persetx, param.persety));
            // Its setup pose is not a combo: it shows from its first combo on.
            counter.arm->setVisible(false);
            hud_->addChild(counter.arm.get());
        }
        comboFonts.push_back(std::move(counter));
    }
}

// Builds two kinds of badge in one list. Those with `current` set play for one exact combo; the
// others form a ladder of which a step stays on show. The list keeps the configuration's order, on
// which `showComboBadges` depends.
void HudEffects::buildComboBadges() {
    for (const COMBOARMPARAM& param : UiConfig::getInstance()->ComboArmParam) {
        COMBOARMWITHHIT badge;
        badge.num = param.num;
        badge.current = param.current;
        badge.displayname = param.displayname;
        badge.arm = engine::Armature::create(param.armname);
        if (engine::Armature* arm = badge.arm.get()) {
            arm->setPosition(fieldFraction(param.persetx, param.persety));
            if (!param.current) {
                hud_->addChild(arm);
            } else if (param.armname == kPopBadge || !scene_) {
                hud_->addChild(arm, kZPopBadge);
            } else {
                scene_->addChild(arm);
            }
            // Parked out of sight here, so a badge needs no hiding before its first combo.
            arm->play(kBadgeRest);
        }
        comboArms.push_back(std::move(badge));
    }
}

void HudEffects::showCombo(int count) {
    combo = count;
    // Sounds at exactly 5 and not again at 6 or 7.
    if (count == 5) play("5combo");
    showComboCounter(count);
    showComboBadges(count);
}

void HudEffects::showComboCounter(int count) {
    const COMBOFONTWITHHIT* counter =
        bandFor(comboFonts, count, [](const COMBOFONTWITHHIT& entry) { return entry.num; });
    // Below the first band there is no combo to show.
    if (!counter || (counter == &comboFonts.front() && count < counter->num)) return;
    if (!counter->arm) return;
    // The number is the combo itself, not the band's `num` that the label was built with: a combo
    // of 7 reads 7 followed by `addstr`.
    if (counter->label) counter->label->setText(std::to_string(count) + counter->addstr);
    counter->arm->setVisible(true);
    playAfresh(counter->arm.get(), counter->displayname);
}

// Walks the list until a ladder badge fits. With ladder badges at 3, 6 and 10, a combo of 2 rests
// them all, 4 passes the first and shows the second, and 12 passes two and shows the last. The
// walk ends at the badge shown, so an exact badge is reached only if it stands before that one.
void HudEffects::showComboBadges(int count) {
    for (std::size_t j = 0; j < comboArms.size(); ++j) {
        COMBOARMWITHHIT& badge = comboArms[j];
        // Below the first number the combo is broken, and whatever is still on show goes back to
        // rest.
        if (j == 0 && count < badge.num) {
            for (COMBOARMWITHHIT& other : comboArms) {
                if (other.shown) rest(other);
            }
            return;
        }
        if (badge.current) {
            // Plays at every combo of its number, repeats included.
            if (count == badge.num && badge.arm) playAfresh(badge.arm.get(), badge.displayname);
            continue;
        }
        // The ladder badge of the combo's band (the last one past every band) stays on show.
        if (count <= badge.num || j + 1 == comboArms.size()) {
            // A badge already on show is left alone, or it would start over at each combo within
            // its band.
            if (badge.arm && !badge.shown) {
                playAfresh(badge.arm.get(), badge.displayname);
                badge.shown = true;
            }
            return;
        }
        // The combo has outgrown this step, so it makes room for the next.
        if (badge.shown) rest(badge);
    }
}

// Flights.

void HudEffects::flyGoalItem(const std::string& armName, const GoalLook& look, engine::Vec2 from,
                             engine::Vec2 to,
                             const std::function<void(engine::Armature*)>& arrived) {
    engine::Armature* arm = engine::Armature::create(armName);
    // The item still has to count towards the goal, so a missing picture skips the flight and not
    // the collecting.
    if (!arm) {
        engine::Log::write("hud: goal item \"%s\" has no armature to fly; it is collected at once",
                           armName.c_str());
        collectGoalItem(nullptr, look.collect, arrived);
        return;
    }
    arm->setPosition(from);
    ShowColorSymbolAsSet(arm);
    hud_->addChild(arm, GameshooterLayer::kZFlying);

    // An item counts when it arrives, so its time is the field's on every screen: measured to
    // where the goal picture stands on a 9:16 screen, though a taller one has it higher.
    const float height = kPlayFieldHeight;
    const engine::Vec2 toInField(to.x, to.y - SpareHeightAboveField());
    engine::BezierPath path;
    path.control1 = engine::Vec2(from.x, from.y - 100);
    path.end = to;
    float duration;
    // The curve leans differently by direction. Flying left from x 400 to 200, or right from 200
    // to 400, the second control point lies at x 350. A leftward flight whose measured distance
    // equals the field's height takes 1.2 s; a rightward one takes 1 + 0.6 = 1.6 s.
    if (from.x >= to.x) {
        path.control2 = engine::Vec2(from.x + (to.x - from.x) * 0.25f, from.y - 400);
        duration = engine::Vec2(from.x, from.y - 400).distance(toInField) / (height / 1.2f);
    } else {
        path.control2 = engine::Vec2(from.x + (to.x - from.x) * 0.75f, from.y - 400);
        duration = from.distance(toInField) / height + 0.6f;
    }

    // The steps run one after another: the optional wait, the flight, the collecting. Within the
    // flight the shrinking ends together with the curve: for 1.2 s it waits 0.4 s and then takes
    // 1.2 / 1.5 = 0.8 s to reach half of `flightScale`.
    std::vector<engine::FiniteTimeAction*> steps;
    if (const float delay = goalFlightDelay(armName); delay > 0) {
        steps.push_back(engine::DelayTime::create(delay));
    }
    // It keeps its size for the first third, then shrinks on the way in.
    steps.push_back(engine::Spawn::create({
        engine::EaseSineOut::create(engine::BezierTo::create(duration, path)),
        engine::Sequence::create(
            {engine::DelayTime::create(duration / 3),
             engine::ScaleTo::create(duration / 1.5f, look.flightScale * 0.5f)}),
    }));
    // The movement's name and the callback are copied, because `look` and `arrived` are references
    // that may be gone by the time the item lands.
    steps.push_back(engine::CallFunc::create(
        [this, arm, collect = look.collect, arrived] { collectGoalItem(arm, collect, arrived); }));
    arm->runAction(engine::Sequence::create(steps));
    // Starts at once, so the item is already animated while it waits out a delay.
    arm->play(look.fly);
}

void HudEffects::collectGoalItem(engine::Armature* arm, const std::string& collect,
                                 const std::function<void(engine::Armature*)>& arrived) {
    play("collect");
    // Called before the null check, so an item without an armature is counted too; the callback
    // must therefore accept null.
    arrived(arm);
    if (!arm) return;
    // Set before the movement starts, so that its "end" event finds the handler that removes the
    // item.
    arm->setFrameEventHandler([](engine::Armature* a, const std::string& event, int) {
        if (event != "end") return;
        a->stopAllActions();
        a->removeFromParent();
    });
    // Without its collect movement there is nothing to wait for.
    if (!arm->play(collect)) arm->removeFromParent();
}

void HudEffects::flyStar(engine::Armature* arm, const std::function<void()>& arrived) {
    // The star starts far below its place, grows, and swings up to it back at its own size.
    const engine::Vec2 from = arm->position();
    engine::BezierPath path;
    // Positions are relative to the star's place, so the flight heads for x 0. From (200, -600)
    // the control points are (-100, -600) and (50, -1000): the star first swings across to the
    // other side.
    path.control1 = engine::Vec2(from.x > 0 ? from.x - 300 : from.x + 300, from.y);
    path.control2 = engine::Vec2(from.x + (0 - from.x) * 0.75f, from.y - 400);
    path.end = kStarPlace;
    const float height = kPlayFieldHeight;
    // Measured to the origin. From (500, -800) the length of (500, -1200) is 1300, which gives
    // 1560 divided by the field's height in seconds. A star starting left of its place takes its
    // plain distance over the height, plus 1.2 s.
    const float duration = from.x >= 0
                               ? engine::Vec2(from.x, from.y - 400).length() / (height / 1.2f)
                               : from.length() / height + 1.2f;
    // One second of growing to double size comes before the flight, so `arrived` is called
    // `duration` + 1 s after the start.
    arm->runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::ScaleBy::create(1.0f, 2)),
        engine::Spawn::create(
            {engine::BezierTo::create(duration, path), engine::ScaleTo::create(duration, 1)}),
        engine::CallFunc::create([arm, arrived] {
            play("star_lighten");
            arm->play("goalStar_get");
            arrived();
        }),
    }));

    arm->setVisible(true);
    // In place before "goalStar_add" plays, because an event in that movement switches the star to
    // its flying look. The path itself is driven by the actions above and does not wait for it.
    arm->setFrameEventHandler([](engine::Armature* a, const std::string& event, int) {
        if (event == "to_fly") a->play("goalStar_fly");
    });
    arm->play("goalStar_add");
}

}  // namespace game
