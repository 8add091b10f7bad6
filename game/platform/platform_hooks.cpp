/*
 * Fills the shared StateHooks with lambdas that forward to the host bridge, the analytics SDK and
 * the sound control, which is fetched only when a hook runs.
 */
#include "game/platform/platform_hooks.h"

#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/state/state_hooks.h"
#include "sdk/umeng/mob_click_cpp.h"

namespace game {

void connectPlatformHooks() {
    StateHooks& hooks = StateHooks::shared();
    hooks.onEvent = [](const std::string& eventId, const std::string& label, int value) {
        OpJni::onEvent(eventId.c_str(), label.c_str(), value);
    };
    hooks.setUserLevel = [](int level) { umeng::MobClickCpp::setUserLevel(level); };
    hooks.playEffect = [](const std::string& name) {
        SoundControl::sharedSoundControl()->playEffect(name, false);
    };
    // The names cross on purpose: `SetIsSoundOn` switches the background music and `SetIsMusicOn`
    // the effects.
    hooks.setMusicSwitch = [](bool on) { SoundControl::sharedSoundControl()->SetIsSoundOn(on); };
    hooks.setEffectSwitch = [](bool on) { SoundControl::sharedSoundControl()->SetIsMusicOn(on); };
}

}  // namespace game
