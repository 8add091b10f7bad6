/*
 * Holds the process-wide choice of audio player: a plain pointer that, while null, makes current()
 * fall back to a headless player built on first use.
 */
#include "engine/audio/audio_player.h"

#include "engine/audio/headless_audio.h"

namespace engine {

namespace {
AudioPlayer* g_current = nullptr;

AudioPlayer& headlessDefault() {
    static HeadlessAudio player;
    return player;
}
}  // namespace

AudioPlayer& AudioPlayer::current() {
    return g_current ? *g_current : headlessDefault();
}

void AudioPlayer::setCurrent(AudioPlayer* player) {
    g_current = player;
}

float AudioPlayer::clampVolume(float volume) {
    if (!(volume > 0)) return 0;  // also catches not-a-number
    return volume < 1 ? volume : 1;
}

}  // namespace engine
