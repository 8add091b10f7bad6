#include "engine/backend/sdl/sdl_audio.h"

#include <cmath>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/content/file_access.h"

namespace engine {

namespace {
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Whether the kernel lists a sound card: without one, ALSA's library prints eight lines of its
// own on standard error when SDL opens its device, and finds nothing.
bool soundCardListed() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Without a card, SDL tries the sound servers only (unless SDL_AUDIODRIVER chose already):
// true when it does.
bool leaveOutAlsaWithoutACard() {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || soundCardListed()) return false;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    return true;
}
}  // namespace

SdlAudio::SdlAudio() {
    const bool serversOnly = leaveOutAlsaWithoutACard();
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = subsystem_ && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open_) {
        Log::write("sdl: no audio device (%s%s); playing nothing",
                   serversOnly ? "no sound card, and no sound server: " : "", SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

SdlAudio::~SdlAudio() {
    // A player installed after this one stays in place.
    if (&AudioPlayer::current() == this) AudioPlayer::setCurrent(nullptr);
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Sounds go before the device that plays them.
    effects_.clear();
    music_.reset();
    if (open_) Mix_CloseAudio();
    // Checked apart from open_, since the subsystem may have started even though the device did
    // not open.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::logOnce(const std::string& path, const std::string& why) {
    if (logged_[path]) return;
    logged_[path] = true;
    Log::write("sdl: sound %s is not played: %s", path.c_str(), why.c_str());
}

std::string SdlAudio::soundFile(const std::string& path) {
    std::string file = FileAccess::shared().fullPath(path);
    if (file.empty()) logOnce(path, "no such content file");
    return file;
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    if (!open_) return nullptr;
    auto it = effects_.find(path);
    if (it != effects_.end()) return it->second.get();
    std::string file = soundFile(path);
    SdlHandle<Mix_Chunk> chunk(file.empty() ? nullptr : Mix_LoadWAV(file.c_str()));
    if (!chunk && !file.empty()) logOnce(path, Mix_GetError());
    // A failed load is stored as null, so the file is tried once and later calls get null straight
    // from the map.
    return effects_.emplace(path, std::move(chunk)).first->second.get();
}

void SdlAudio::preloadEffect(const std::string& path) {
    effect(path);
}

unsigned SdlAudio::playEffect(const std::string& path, bool loop) {
    if (Mix_Chunk* chunk = effect(path)) {
        // With every channel busy the effect is dropped, as a phone's mixer would.
        Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    // The id is a plain counter, not a mixer channel, and grows even when nothing was played.
    if (++lastEffectId_ == 0) ++lastEffectId_;  // 0 is never an id, even after wrapping
    return lastEffectId_;
}

void SdlAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    // Freed before the new file is looked up, so a missing or unreadable one leaves music_ null
    // and isMusicPlaying false.
    music_.reset();
    std::string file = soundFile(path);
    if (file.empty()) return;
    music_.reset(Mix_LoadMUS(file.c_str()));
    if (!music_) {
        logOnce(path, Mix_GetError());
        return;
    }
    // Music counts plays, so 1 means once; Mix_PlayChannel counts extra repeats, where once is 0.
    Mix_PlayMusic(music_.get(), loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    // Mix_PlayingMusic still reports paused music as playing, hence the separate test.
    return open_ && music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

}  // namespace engine
