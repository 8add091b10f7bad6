#pragma once
// The audio player of the web backend: the browser plays the content's sound files (effects any
// number at once, one music). Until the player's first touch of the page the browser stays
// silent, as it does for every page; the game does not know.

#include "engine/audio/audio_player.h"

namespace engine {

class WebAudio : public AudioPlayer {
public:
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopAllEffects() override;

    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }

    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override;

private:
    unsigned lastEffect_ = 0;
    bool hasMusic_ = false;  // started and not stopped
    bool musicPlaying_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine
