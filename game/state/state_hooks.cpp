/*
 * Each call is passed on to its hook if one is set, so callers need no check of their own.
 */
#include "game/state/state_hooks.h"

#include "game/state/user_data.h"

namespace game {

StateHooks& StateHooks::shared() {
    static StateHooks hooks;
    return hooks;
}

void StateHooks::event(const std::string& eventId, const std::string& label, int value) const {
    if (onEvent) onEvent(eventId, label, value);
}

void StateHooks::userLevel(int level) const {
    if (setUserLevel) setUserLevel(level);
}

void StateHooks::effect(const std::string& name) const {
    if (playEffect) playEffect(name);
}

// The fallback crosses the names on purpose: music is saved by SetIsSoundOn, and effectSwitch
// saves through SetIsMusicOn.
void StateHooks::musicSwitch(bool on) const {
    if (setMusicSwitch) {
        setMusicSwitch(on);
    } else {
        UserData::sharedUserData()->SetIsSoundOn(on);
    }
}

void StateHooks::effectSwitch(bool on) const {
    if (setEffectSwitch) {
        setEffectSwitch(on);
    } else {
        UserData::sharedUserData()->SetIsMusicOn(on);
    }
}

}  // namespace game
