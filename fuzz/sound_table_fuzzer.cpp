// The sound table, and the effects and music played through it by name.
#include "engine/audio/audio_player.h"
#include "engine/audio/headless_audio.h"
#include "engine/platform/settings_store.h"
#include "fuzz/fuzz_support.h"
#include "game/platform/sound_control.h"

namespace {
// It has static lifetime because the player is given its address once, at initialisation, and uses
// it for every later input.
engine::HeadlessAudio audio;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("sound");
    engine::SettingsStore::shared().setDataFolder(fuzz::scratchFolder() + "/data");
    engine::AudioPlayer::setCurrent(&audio);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("sound/sound.json", data, size);
    // Destroyed after the table is written, so that the control made on the next line starts from
    // this input.
    game::SoundControl::destroyInstance();
    game::SoundControl* sound = game::SoundControl::sharedSoundControl();
    for (const char* name : {"bomb", "bgm", "", "eliminate", "no such sound"}) {
        sound->playEffect(name);
        sound->upPlayEffect();
    }
    sound->playBackgroundMusic("bgm", true);
    // The recorder outlives the input, so its list of calls would otherwise grow for the whole
    // run.
    audio.clearCalls();
    return 0;
}
