/*
 * Passes the game's sound calls to the page, after turning each content path into a full path; one
 * that comes back empty plays nothing. Two flags remember the music here, changed only by these
 * calls, so isMusicPlaying answers without asking the page.
 */
#include "engine/backend/web/web_audio.h"

#include "engine/backend/web/web_library.h"
#include "engine/content/file_access.h"

namespace engine {

namespace {
enum MusicControl { kStop = 0, kPause = 1, kResume = 2 };
}  // namespace

void WebAudio::preloadEffect(const std::string& path) {
    const std::string file = FileAccess::shared().fullPath(path);
    if (!file.empty()) bubble_audio_preload(file.c_str());
}

unsigned WebAudio::playEffect(const std::string& path, bool loop) {
    // Zero is never handed out: after 4294967295 the counter wraps to 0 and steps on to 1. A file
    // not found still uses up a number.
    if (++lastEffect_ == 0) ++lastEffect_;
    const std::string file = FileAccess::shared().fullPath(path);
    if (!file.empty()) bubble_audio_effect(lastEffect_, file.c_str(), loop ? 1 : 0);
    return lastEffect_;
}

void WebAudio::stopAllEffects() {
    bubble_audio_stop_effects();
}

void WebAudio::playMusic(const std::string& path, bool loop) {
    const std::string file = FileAccess::shared().fullPath(path);
    hasMusic_ = musicPlaying_ = !file.empty();
    if (hasMusic_) {
        bubble_audio_music(file.c_str(), loop ? 1 : 0);
    } else {
        // The music before must not play on while both flags say there is none.
        bubble_audio_music_control(kStop);
    }
}

void WebAudio::stopMusic() {
    hasMusic_ = musicPlaying_ = false;
    bubble_audio_music_control(kStop);
}

void WebAudio::pauseMusic() {
    musicPlaying_ = false;
    bubble_audio_music_control(kPause);
}

void WebAudio::resumeMusic() {
    musicPlaying_ = hasMusic_;
    if (hasMusic_) bubble_audio_music_control(kResume);
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    bubble_audio_volumes(effectsVolume_, musicVolume_);
}

void WebAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    bubble_audio_volumes(effectsVolume_, musicVolume_);
}

}  // namespace engine
