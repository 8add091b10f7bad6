/*
 * Turns the sound calls of the game into named effects for the sound control. The bomb and flame
 * handlers also report an analytics event. The handlers keep no state, so they can be called in
 * any order.
 */
#include "game/hud/hud_sounds.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

// The handlers reach the sound control only through here, so a change to how they play belongs in
// this function.
void play(const char* effect) {
    SoundControl::sharedSoundControl()->playEffect(effect);
}

}  // namespace

void HudSounds::musicBubbleDownToBucket() {
    play("b_drop_green");
}

// The furball is not looked at: every hit sounds the same.
void HudSounds::musicCollideMao(MaoQiu*) {
    play("b_hit_maoqiu1");
}

void HudSounds::musicSwitchBubble() {
    play("switch");
}

void HudSounds::musicBubbleRemove() {
    play("eliminate");
}

void HudSounds::musicLightBubbleSpark() {
    play("lightning");
}

void HudSounds::musicRockRemove() {
    play("rock");
}

void HudSounds::musicBlackHoleBlast() {
    play("blackhole");
}

void HudSounds::musicBombExplode() {
    play("bomb");
    // Sent with each call, so calling this twice for one explosion would report two uses.
    OpJni::onEvent("prop_bomb", "prop_bomb", 1);
}

void HudSounds::musicFlameBubble() {
    play("fire");
    OpJni::onEvent("prop_fire", "prop_fire", 1);
}

void HudSounds::musicGemBreak() {
    play("gembreak");
}

void HudSounds::musicShotNotRemove() {
    play("noeliminate");
}

void HudSounds::musicBubbleHitWall() {
    play("wallhit");
}

void HudSounds::musicCollodeBucket() {
    play("canhit");
}

void HudSounds::musicComplete() {
    play("complete");
}

void HudSounds::musicFireEndBubbleSpark() {
    play("fire_end");
}

void HudSounds::musicShotLaveBubble() {
    play("bonus");
}

// Not part of FieldSounds, so it can only be called on a HudSounds itself.
void HudSounds::musicStarBegin() {
    play("starbegin");
}

}  // namespace game
