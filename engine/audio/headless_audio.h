#pragma once
// An audio player that plays nothing and writes down every command it is given, with the time
// on the engine clock, so tests can check what the game asked to hear and when. Queries
// (volumes, whether music plays) are answered from the recorded state and not written down.
// Music started here never reaches its end.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

namespace engine {

struct AudioCall {
    std::string name;  // the command: "playEffect", "setMusicVolume", ...
    std::string path;  // effect or music path, when the command has one
    bool loop = false;
    float value = 0;  // the volume asked of a volume setter, before clamping
    unsigned id = 0;  // the id that playEffect answered
    int64_t milliseconds = 0;
};

class HeadlessAudio : public AudioPlayer {
public:
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopAllEffects() override;

    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicStarted_ && !musicPaused_; }

    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    // The recorded commands with that name, in order.
    std::vector<AudioCall> callsNamed(const std::string& name) const;
    // The paths of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    void clearCalls() { calls_.clear(); }
    // The music path last started, empty after stopMusic.
    const std::string& musicPath() const { return musicPath_; }

private:
    AudioCall& record(const std::string& name, const std::string& path = {}, bool loop = false);

    std::vector<AudioCall> calls_;
    unsigned lastEffectId_ = 0;
    std::string musicPath_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine
