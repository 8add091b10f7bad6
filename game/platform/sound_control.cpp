/*
 * Plays effects and music by logical name: the name is looked up in a table read from JSON, and
 * the path found goes to the audio player. Effects pass a guard that drops quick repeats of one
 * file, while removal sounds wait in a queue that `upPlayEffect` empties one at a time. Music
 * follows two flags, the player's switch and the silence, which `followMusicSwitch` compares with
 * `musicPlaying` to start or stop the track. Guard times and queue are file-wide and outlive the
 * instance unless `destroyInstance` clears them.
 */
#include "game/platform/sound_control.h"

#include <rapidjson/document.h>

#include <cmath>

#include "engine/audio/audio_player.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "game/state/user_data.h"

namespace game {

namespace {

// Serves both the repeat guard and the queue's pace. A file started at 1000 is refused until 1068
// and plays again from 1069.
constexpr int64_t kGuardMilliseconds = 69;
constexpr const char* kRemovalSound = "sound/eliminate.mp3";
constexpr const char* kTable = "sound/sound.json";

SoundControl* mSoundControl = nullptr;
// When each effect file last started, and the removal sounds waiting for their turn.
std::map<std::string, int64_t> lastPlayTimes;
std::deque<std::string> eliminateQueue;

}  // namespace

SoundControl* SoundControl::sharedSoundControl() {
    if (!mSoundControl) {
        mSoundControl = new SoundControl();
        mSoundControl->InitData();
        mSoundControl->InitSoundParam();
    }
    return mSoundControl;
}

void SoundControl::destroyInstance() {
    if (mSoundControl) mSoundControl->release();
    mSoundControl = nullptr;
    lastPlayTimes.clear();
    eliminateQueue.clear();
}

int64_t SoundControl::getCurrentTime() {
    return engine::Clock::milliseconds();
}

void SoundControl::InitData() {
    isMusicOn = UserData::sharedUserData()->GetIsMusicOn();
    isSoundOn = UserData::sharedUserData()->GetIsSoundOn();
    // The queue's interval starts now, so the first removal sound waits at least 69 ms after
    // creation.
    queueTime = getCurrentTime();
}

void SoundControl::InitSoundParam() {
    std::string text;
    rapidjson::Document doc;
    // The order matters: parsing needs the text, and `IsObject` needs a parsed document. A failure
    // returns before the table is cleared, so entries loaded earlier stay.
    if (!engine::FileAccess::shared().readAll(kTable, text) ||
        doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size()).HasParseError() ||
        !doc.IsObject()) {
        engine::Log::write("sound: table \"%s\" missing or not a JSON object; no sounds", kTable);
        return;
    }
    soundParams.clear();
    if (doc.HasMember("soundUrl") && doc["soundUrl"].IsArray()) {
        for (const auto& item : doc["soundUrl"].GetArray()) {
            if (!item.IsObject()) continue;
            SOUNDPARAM param;
            // A missing or non-string member gives an empty string. An entry left without a path
            // stays in the table but plays nothing.
            auto text = [&](const char* key) {
                auto it = item.FindMember(key);
                return it != item.MemberEnd() && it->value.IsString()
                           ? std::string(it->value.GetString(), it->value.GetStringLength())
                           : std::string();
            };
            auto open = item.FindMember("open");
            // Anything but a literal true counts as closed. A closed entry is skipped by name
            // lookup, yet it keeps its position, which matters for the fallback.
            param.open = open != item.MemberEnd() && open->value.IsBool() && open->value.GetBool();
            param.name = text("name");
            param.path = text("path");
            param.lastTime = 1;
            auto seconds = item.FindMember("timepiece");
            if (seconds != item.MemberEnd() && seconds->value.IsNumber()) {
                // Seconds become whole milliseconds, 0.25 giving 250. The bound is tested before
                // the cast because converting a double outside the int range is undefined; such
                // values become 0.
                double ms = std::trunc(seconds->value.GetDouble() * 1000);
                param.timepiece = std::isfinite(ms) && std::fabs(ms) < 2e9 ? int(ms) : 0;
            }
            if (param.name != "bgm" && !param.path.empty()) {
                engine::AudioPlayer::current().preloadEffect(param.path);
            }
            soundParams.push_back(std::move(param));
        }
    }
    musicName = "bgm";
}

SOUNDPARAM SoundControl::useNameFindPath(const std::string& name, int64_t time) {
    for (SOUNDPARAM& param : soundParams) {
        if (param.open && param.name == name) {
            // Music lookups pass 0 and leave the time as it was.
            if (time != 0) param.lastTime = time;
            return param;
        }
    }
    if (soundParams.size() < 2) {
        engine::Log::write("sound: no entry for \"%s\" and no fallback entry", name.c_str());
        return {};
    }
    // The fallback goes by position alone, whether or not that entry is open.
    return soundParams[1];
}

void SoundControl::playEffect(const std::string& name, bool /*loop*/) {
    if (!isMusicOn) return;
    const int64_t now = getCurrentTime();
    const SOUNDPARAM param = useNameFindPath(name, now);
    if (param.path.empty()) return;
    // Tested before the guard, so no removal sound is dropped: ten in one frame make ten queue
    // entries, played over roughly 0.7 s. The path is compared, so a name that reaches this file
    // through the fallback is queued too.
    if (param.path == kRemovalSound) {
        eliminateQueue.push_back(param.path);
        return;
    }
    auto last = lastPlayTimes.find(param.path);
    // A refused request does not move the stored time, so steady repeats are thinned, not muted:
    // of requests at 0, 40 and 80 ms, the first and third play.
    if (last != lastPlayTimes.end() && now - last->second < kGuardMilliseconds) return;
    engine::AudioPlayer::current().playEffect(param.path, false);
    lastPlayTimes[param.path] = now;
}

void SoundControl::upPlayEffect() {
    const int64_t now = getCurrentTime();
    if (now - queueTime < kGuardMilliseconds) return;
    // Moved on even when the queue is empty, so a sound queued just after an idle pass waits for
    // the next interval.
    queueTime = now;
    if (eliminateQueue.empty()) return;
    engine::AudioPlayer::current().playEffect(eliminateQueue.front(), false);
    eliminateQueue.pop_front();
}

std::size_t SoundControl::queuedRemovalSounds() const {
    return eliminateQueue.size();
}

void SoundControl::playBackgroundMusic(const std::string& name, bool loop) {
    if (!isSoundOn) return;
    const SOUNDPARAM param = useNameFindPath(name, 0);
    if (param.path.empty()) return;
    // Stored before the silence and running checks, so `followMusicSwitch` later starts the track
    // asked for last.
    musicName = name;
    if (musicSilenced) return;  // the track to play once the silence is lifted
    if (musicPlaying) return;   // the running track is kept
    engine::AudioPlayer& audio = engine::AudioPlayer::current();
    audio.playMusic(param.path, loop);
    audio.setMusicVolume(audio.musicVolume());
    musicPlaying = true;
}

void SoundControl::pauseBackgroundMusic() {
    // `musicPlaying` stays true through a pause, so a play request meanwhile does not start the
    // track over.
    engine::AudioPlayer::current().pauseMusic();
}

void SoundControl::resumeBackgroundMusic() {
    if (!isSoundOn || musicSilenced) return;
    engine::AudioPlayer& audio = engine::AudioPlayer::current();
    audio.resumeMusic();
    audio.setMusicVolume(audio.musicVolume());
}

bool SoundControl::SetIsMusicOn(bool on) {
    const bool previous = isMusicOn;
    isMusicOn = on;
    UserData::sharedUserData()->SetIsMusicOn(on);
    if (!on) engine::AudioPlayer::current().stopAllEffects();
    return previous;
}

bool SoundControl::SetIsSoundOn(bool on) {
    const bool previous = isSoundOn;
    isSoundOn = on;
    UserData::sharedUserData()->SetIsSoundOn(on);
    // Must follow the assignment of `isSoundOn`, which it reads to decide.
    followMusicSwitch();
    return previous;
}

void SoundControl::silenceMusic(bool silent) {
    musicSilenced = silent;
    followMusicSwitch();
}

void SoundControl::followMusicSwitch() {
    // Acts only when the wish and `musicPlaying` differ, so repeating a switch or silence call
    // neither restarts nor stops anything twice.
    const bool wanted = isSoundOn && !musicSilenced;
    if (!wanted && musicPlaying) {
        engine::AudioPlayer::current().stopMusic();
        musicPlaying = false;
    } else if (wanted && !musicPlaying) {
        playBackgroundMusic(musicName, true);
    }
}

}  // namespace game
