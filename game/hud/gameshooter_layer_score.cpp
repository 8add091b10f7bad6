// The HUD's score with its flying labels, and the sound effects that bubbles, rules, the
// collector and the launcher play through it.

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/labels.h"
#include "game/core/map_layer.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_look.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

void play(const char* effect) {
    SoundControl::sharedSoundControl()->playEffect(effect);
}

}  // namespace

void GameshooterLayer::addScore(int points, engine::Vec2 position, Bubble*) {
    // The combo counts the clearing shots in a row, this one included.
    if (combo_num > 0) points *= combo_num;
    // The points are multiplied before both uses below, so score and label agree: 20 points at
    // combo 2 make 40, or 80 when doubled.
    if (double_score) points *= 2;
    score += points;
    makeScoreLabel(points, position, false);
}

// Combo and doubling do not touch these points; the flag passed on selects the separate table of
// big score bands.
void GameshooterLayer::addBigScore(int points, engine::Vec2 position) {
    score += points;
    makeScoreLabel(points, position, true);
}

engine::Vec2 GameshooterLayer::fieldToHud(engine::Vec2 position) const {
    return position + engine::Vec2(map_layer->fieldShift(), 0);
}

// Takes a position in the field and converts it itself, so callers must not shift it beforehand.
void GameshooterLayer::makeScoreLabel(int points, engine::Vec2 position, bool big) {
    const UiConfig& config = *UiConfig::getInstance();
    const SCOREPARAM* band = bandFor(big ? config.bigscoreparam : config.scoreparam, points,
                                     [](const SCOREPARAM& entry) { return entry.socre; });
    // Both callers have added the points before this, so a missing band costs the label but not
    // the score.
    if (!band) {
        engine::Log::write("hud: the configuration has no %s score bands; %d points fly no label",
                           big ? "big" : "ordinary", points);
        return;
    }
    engine::DigitLabel* label = engine::DigitLabel::create(intToString(points), band->atlaspng,
                                                           band->width, band->height, '0');
    // Anchored at its middle, the number grows and shrinks around the given position instead of
    // drifting to one side.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScaleX(band->scalx);
    label->setScaleY(band->scaly);
    label->setPosition(fieldToHud(position));
    // Without the flag the digits keep the colours of their picture.
    if (band->setcolor) label->setColor(colourOf(band->colorr, band->colorg, band->colorb));
    // The label joins the HUD before its actions start, and the last action removes it, so
    // finished labels do not pile up. The two scalings multiply to 1, which brings back the band's
    // own scale. A displaytime of 1 gives 0.2 seconds of pop, 0.7 of rise and 0.3 of fade, 1.2 in
    // all.
    addChild(label, kZFlying);

    // A pop (up by half, back down), then a rise and a fade.
    label->runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::ScaleBy::create(0.1f, 1.5f)),
        engine::EaseSineIn::create(engine::ScaleBy::create(0.1f, 0.6666667f)),
        engine::MoveBy::create(band->displaytime * 0.7f, {0, band->ydistance}),
        engine::FadeOut::create(band->displaytime * 0.3f),
        engine::CallFunc::create([](engine::Node* node) { node->removeFromParent(); }),
    }));
}

void GameshooterLayer::musicBubbleDownToBucket() {
    play("b_drop_green");
}

// The argument is unused: every such hit sounds the same.
void GameshooterLayer::musicCollideMao(MaoQiu*) {
    play("b_hit_maoqiu1");
}

void GameshooterLayer::musicSwitchBubble() {
    play("switch");
}

void GameshooterLayer::musicBubbleRemove() {
    play("eliminate");
}

void GameshooterLayer::musicLightBubbleSpark() {
    play("lightning");
}

void GameshooterLayer::musicRockRemove() {
    play("rock");
}

void GameshooterLayer::musicBlackHoleBlast() {
    play("blackhole");
}

void GameshooterLayer::musicBombExplode() {
    play("bomb");
    // Each call sends one event with the value 1, so calling this twice for one explosion would
    // report two.
    OpJni::onEvent("prop_bomb", "prop_bomb", 1);
}

void GameshooterLayer::musicFlameBubble() {
    play("fire");
    // As with the bomb, the event goes out per call, not per level.
    OpJni::onEvent("prop_fire", "prop_fire", 1);
}

void GameshooterLayer::musicGemBreak() {
    play("gembreak");
}

void GameshooterLayer::musicShotNotRemove() {
    play("noeliminate");
}

void GameshooterLayer::musicBubbleHitWall() {
    play("wallhit");
}

void GameshooterLayer::musicCollodeBucket() {
    play("canhit");
}

void GameshooterLayer::musicComplete() {
    play("complete");
}

void GameshooterLayer::musicFireEndBubbleSpark() {
    play("fire_end");
}

void GameshooterLayer::musicShotLaveBubble() {
    play("bonus");
}

// createStarArm calls this once for each star it launches, after its null check, so a missing
// armature stays silent.
void GameshooterLayer::musicStarBegin() {
    play("starbegin");
}

}  // namespace game
