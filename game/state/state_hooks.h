#pragma once
// The calls that the saved progress and the global game state make into parts of the game wired
// at start-up: the host bridge with its analytics and the sound control. The application sets
// these once when it starts (tests set recorders).
//
// Until a hook is set its call does nothing, with two exceptions: the audio switches then store
// the switch in the saved progress directly (what the sound control does besides starting and
// stopping playback), so a first start without sound still saves both switches on.

#include <functional>
#include <string>

namespace game {

class StateHooks {
public:
    static StateHooks& shared();

    // OpJni::onEvent: an analytics event with its label and value.
    std::function<void(const std::string& eventId, const std::string& label, int value)> onEvent;
    // umeng::MobClickCpp::setUserLevel.
    std::function<void(int level)> setUserLevel;
    // SoundControl::playEffect(name, false).
    std::function<void(const std::string& effect)> playEffect;
    // SoundControl::SetIsSoundOn: the background-music switch.
    std::function<void(bool on)> setMusicSwitch;
    // SoundControl::SetIsMusicOn: the sound-effect switch (the names run across).
    std::function<void(bool on)> setEffectSwitch;

    // Every hook back to unset.
    void reset() { *this = StateHooks(); }

    void event(const std::string& eventId, const std::string& label, int value) const;
    void userLevel(int level) const;
    void effect(const std::string& name) const;
    void musicSwitch(bool on) const;
    void effectSwitch(bool on) const;
};

}  // namespace game
