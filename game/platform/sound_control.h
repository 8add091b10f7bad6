#pragma once
// The single door to audio: effects by logical name through the sound table
// "sound/sound.json", the two player switches, a 69 ms guard against stacking one effect on
// itself, and the queue that turns a big removal into a quick series of pops.
//
// Careful with the switch names, they run across: "MUSIC_ON" / GetIsMusicOn govern the sound
// effects, "SOUND_ON" / GetIsSoundOn the background music. Every caller uses them this way.

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace game {

struct SOUNDPARAM {
    bool open = false;
    std::string name;
    std::string path;
    int64_t lastTime = 0;  // latest request for this name; kept, not read
    int timepiece = 0;     // milliseconds; kept, not read
};

class SoundControl : public engine::Ref {
public:
    // Created on first use: reads the switches from the saved progress and the sound table.
    static SoundControl* sharedSoundControl();
    // Drops the singleton and the process-wide guard times and queue (application exit, tests).
    static void destroyInstance();

    void InitData();
    void InitSoundParam();

    // Effects never loop; `loop` is accepted for the callers' sake and ignored.
    void playEffect(const std::string& name, bool loop = false);
    // One pass of the removal-sound queue; the game scene calls it every frame.
    void upPlayEffect();

    void playBackgroundMusic(const std::string& name, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    bool GetIsMusicOn() const { return isMusicOn; }
    bool GetIsSoundOn() const { return isSoundOn; }
    // Both save the switch and return the previous value.
    bool SetIsMusicOn(bool on);
    bool SetIsSoundOn(bool on);

    // A screen that wants quiet stops the music and keeps it off, whatever starts or resumes it,
    // without touching the player's switch; lifting the silence plays it again when the switch
    // is on. Not saved: a new start has the music the switch says.
    void silenceMusic(bool silent);
    bool isMusicSilenced() const { return musicSilenced; }

    // The first open entry of the name; otherwise the table's second entry. With fewer than two
    // entries an unknown name gets an empty entry, which plays nothing.
    SOUNDPARAM useNameFindPath(const std::string& name, int64_t time);
    static int64_t getCurrentTime();

    const std::vector<SOUNDPARAM>& soundTable() const { return soundParams; }
    const std::string& currentMusicName() const { return musicName; }
    bool isMusicStarted() const { return musicPlaying; }
    std::size_t queuedRemovalSounds() const;

private:
    SoundControl() = default;
    // Starts or stops the music as the switch and the silence want it.
    void followMusicSwitch();

    bool isMusicOn = false;
    bool isSoundOn = false;
    std::string musicName;
    int64_t queueTime = 0;
    std::vector<SOUNDPARAM> soundParams;
    bool musicPlaying = false;
    bool musicSilenced = false;
};

}  // namespace game
