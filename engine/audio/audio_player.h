#pragma once
// What the game asks of audio: short effects, any number at once, and one background music
// channel. Paths are content paths. Volumes run from 0 (silent) to 1 (full); values outside are
// clamped. A backend that cannot play something stays silent: failures are not reported.
//
// The current player is the headless one until a backend installs its own.

#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Never null. The installed player is not owned; null goes back to the headless default.
    static AudioPlayer& current();
    static void setCurrent(AudioPlayer* player);

    // Loads an effect ahead of its first play, so the first play has no delay.
    virtual void preloadEffect(const std::string& path) = 0;
    // An id for the playing effect, never 0.
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopAllEffects() = 0;

    // Starting music replaces whatever played before.
    virtual void playMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Started and neither stopped, paused nor at its end.
    virtual bool isMusicPlaying() const = 0;

    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0;

protected:
    // Into [0, 1]; not-a-number becomes 0.
    static float clampVolume(float volume);
};

}  // namespace engine
