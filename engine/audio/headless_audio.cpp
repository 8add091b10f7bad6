/*
 * Stands in for real audio by appending each command to a log and updating the few flags and
 * volumes that the queries read. Commands go through record, which stamps the engine clock and
 * returns the new entry so that the caller can fill in an id or a volume.
 */
#include "engine/audio/headless_audio.h"

#include "engine/base/clock.h"

namespace engine {

// The reference points into calls_ and is good only until the next record or clearCalls, so
// callers use it within the same statement.
AudioCall& HeadlessAudio::record(const std::string& name, const std::string& path, bool loop) {
    AudioCall call;
    call.name = name;
    call.path = path;
    call.loop = loop;
    call.milliseconds = Clock::milliseconds();
    calls_.push_back(std::move(call));
    return calls_.back();
}

void HeadlessAudio::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
}

unsigned HeadlessAudio::playEffect(const std::string& path, bool loop) {
    if (++lastEffectId_ == 0) ++lastEffectId_;  // 0 is never an id, even after wrapping
    record("playEffect", path, loop).id = lastEffectId_;
    return lastEffectId_;
}

void HeadlessAudio::stopAllEffects() {
    record("stopAllEffects");
}

void HeadlessAudio::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop);
    musicPath_ = path;
    musicStarted_ = true;
    musicPaused_ = false;
}

void HeadlessAudio::stopMusic() {
    record("stopMusic");
    musicPath_.clear();
    musicStarted_ = false;
    musicPaused_ = false;
}

void HeadlessAudio::pauseMusic() {
    record("pauseMusic");
    // With no music started this stays false: the command is logged but there is nothing to pause.
    musicPaused_ = musicStarted_;
}

void HeadlessAudio::resumeMusic() {
    record("resumeMusic");
    musicPaused_ = false;
}

void HeadlessAudio::setEffectsVolume(float volume) {
    // The log keeps the request and the member the clamped result: asking for 1.5 records 1.5 and
    // sets 1.
    record("setEffectsVolume").value = volume;
    effectsVolume_ = clampVolume(volume);
}

void HeadlessAudio::setMusicVolume(float volume) {
    record("setMusicVolume").value = volume;
    musicVolume_ = clampVolume(volume);
}

std::vector<AudioCall> HeadlessAudio::callsNamed(const std::string& name) const {
    std::vector<AudioCall> named;
    for (const AudioCall& call : calls_) {
        if (call.name == name) named.push_back(call);
    }
    return named;
}

std::vector<std::string> HeadlessAudio::effectsPlayed() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : callsNamed("playEffect")) paths.push_back(call.path);
    return paths;
}

}  // namespace engine
