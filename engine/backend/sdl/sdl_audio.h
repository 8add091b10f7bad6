#pragma once
// The audio player of the SDL2 backend, over SDL_mixer: effects on mixer channels, any number
// at once up to the channel count, and SDL_mixer's one music stream. Files are content paths,
// read once and kept. Without an audio device (or with a file it cannot read) it stays silent:
// the first failure is logged, the volumes are still kept and clamped, effects still get ids.
//
// One per process: SDL_mixer's device and music are global. Install it with
// AudioPlayer::setCurrent; it uninstalls itself when destroyed.

#include <map>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine {

class SdlAudio : public AudioPlayer {
public:
    static constexpr int kEffectChannels = 16;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // An audio device was opened.
    bool hasDevice() const { return open_; }

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopAllEffects() override;

    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override;

private:
    Mix_Chunk* effect(const std::string& path);
    // The full path of a content sound, or empty (logged once per path).
    std::string soundFile(const std::string& path);
    void logOnce(const std::string& path, const std::string& why);

    bool subsystem_ = false;  // SDL's audio subsystem started by us
    bool open_ = false;
    std::map<std::string, SdlHandle<Mix_Chunk>> effects_;  // null: cannot be read
    SdlHandle<Mix_Music> music_;
    std::map<std::string, bool> logged_;  // sounds complained about
    unsigned lastEffectId_ = 0;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine
