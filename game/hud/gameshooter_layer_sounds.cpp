// The sound effects that bubbles, rules, the collector and the launcher play through the HUD.

#include "game/hud/gameshooter_layer.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

// The methods below all go through this helper, which passes on nothing but the effect's name and
// so leaves any further playEffect settings at their defaults.
void play(const char* effect) {
    SoundControl::sharedSoundControl()->playEffect(effect);
}

}  // namespace

void GameshooterLayer::musicBubbleDownToBucket() {
    play("b_drop_green");
}

// The furball is left unnamed because the sound does not depend on it: whichever one is hit, the
// effect is the same.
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
    // The event goes out with the sound on each call, so calling this just to replay the sound
    // would report one more bomb.
    OpJni::onEvent("prop_bomb", "prop_bomb", 1);
}

void GameshooterLayer::musicFlameBubble() {
    play("fire");
    // As with the bomb, one call sends one event, so calling this for each burnt bubble would
    // multiply the reports.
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

void GameshooterLayer::musicStarBegin() {
    play("starbegin");
}

}  // namespace game
