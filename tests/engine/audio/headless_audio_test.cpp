/*
 * Checks the audio player that makes no sound but records each command and tracks the state a game
 * may ask about. The tests send commands, then compare the recorded calls and the answers to
 * queries with tables. A manual clock, set up by the fixture, makes the recorded times exact. The
 * last test works on the player installed for the whole process and has to put the default back,
 * because the one it installs is a local object.
 */
#include "engine/audio/headless_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <vector>

#include "engine/base/clock.h"

namespace engine {
namespace {

class HeadlessAudioTest : public ::testing::Test {
protected:
    // Time starts at 5000 milliseconds and moves only through Clock::advance, so expected times
    // can be written as plain numbers.
    void SetUp() override { Clock::useManual(5000); }
    // The clock is shared by the whole process, so tests that run later need the system time back.
    void TearDown() override { Clock::useSystem(); }

    HeadlessAudio audio;
};

TEST_F(HeadlessAudioTest, RecordsEveryCommandWithItsArgumentsAndTime) {
    audio.preloadEffect("sound/btn.ogg");
    // The clock advances in seconds while calls are stamped in milliseconds: 5000 + 0.5 s gives
    // the 5500 expected for the next two calls.
    Clock::advance(0.5);
    unsigned id = audio.playEffect("sound/btn.ogg");
    audio.playMusic("sound/bgm.ogg", true);
    Clock::advance(0.25);
    audio.setMusicVolume(0.5f);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopAllEffects();
    audio.stopMusic();
    // Queries are answered but not recorded.
    EXPECT_FALSE(audio.isMusicPlaying());
    // Stopping the music does not reset its volume.
    EXPECT_EQ(audio.musicVolume(), 0.5f);

    // What one recorded call must hold. Arguments a command does not take stay at their defaults:
    // an empty path, no loop and a value of 0.
    struct Expected {
        const char* name;
        const char* path;
        bool loop;
        float value;
        int64_t milliseconds;
    };
    const Expected expected[] = {
        {"preloadEffect", "sound/btn.ogg", false, 0, 5000},
        {"playEffect", "sound/btn.ogg", false, 0, 5500},
        {"playMusic", "sound/bgm.ogg", true, 0, 5500},
        {"setMusicVolume", "", false, 0.5f, 5750},
        {"pauseMusic", "", false, 0, 5750},
        {"resumeMusic", "", false, 0, 5750},
        {"stopAllEffects", "", false, 0, 5750},
        {"stopMusic", "", false, 0, 5750},
    };
    // The two queries above ran before this count, so recording them would fail it. It also guards
    // the indexing in the loop.
    ASSERT_EQ(audio.calls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const AudioCall& call = audio.calls()[i];
        EXPECT_EQ(call.name, expected[i].name) << i;
        EXPECT_EQ(call.path, expected[i].path) << i;
        EXPECT_EQ(call.loop, expected[i].loop) << i;
        EXPECT_EQ(call.value, expected[i].value) << i;
        EXPECT_EQ(call.milliseconds, expected[i].milliseconds) << i;
    }
    // Call 1 is the playEffect, and its record carries the same id the caller was given.
    EXPECT_EQ(audio.calls()[1].id, id);
    EXPECT_EQ(audio.callsNamed("playMusic").size(), 1u);
}

TEST_F(HeadlessAudioTest, EffectIdsAreDistinctAndNeverZero) {
    std::set<unsigned> ids;
    // Even turns ask for a loop, so the first recorded call, checked below, is a looping one. The
    // set drops repeats, so 50 entries mean 50 different ids.
    for (int i = 0; i < 50; ++i) ids.insert(audio.playEffect("sound/pop.ogg", i % 2 == 0));
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_TRUE(audio.callsNamed("playEffect")[0].loop);
}

// Plays short command sequences and asks only whether music sounds at the end. The steps capture
// nothing, so they convert to plain function pointers and fit in a table.
TEST_F(HeadlessAudioTest, MusicChannelState) {
    using Step = void (*)(HeadlessAudio&);
    const Step play = [](HeadlessAudio& a) { a.playMusic("sound/bgm.ogg"); };
    const Step stop = [](HeadlessAudio& a) { a.stopMusic(); };
    const Step pause = [](HeadlessAudio& a) { a.pauseMusic(); };
    const Step resume = [](HeadlessAudio& a) { a.resumeMusic(); };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool playing;
    };
    // Resuming acts only on music that is paused: after a stop or before any start it does
    // nothing. A start clears an earlier pause, whether that came during music or before it.
    const Case cases[] = {
        {"nothing yet", {}, false},
        {"started", {play}, true},
        {"paused", {play, pause}, false},
        {"resumed", {play, pause, resume}, true},
        {"stopped", {play, stop}, false},
        {"resumed after stop", {play, stop, resume}, false},
        {"resumed before any start", {resume}, false},
        {"started while paused", {play, pause, play}, true},
        {"paused before start, then started", {pause, play}, true},
    };
    for (const Case& c : cases) {
        // Each row needs its own player, since music left playing or paused by one row would
        // change the next.
        HeadlessAudio fresh;
        for (Step step : c.steps) step(fresh);
        EXPECT_EQ(fresh.isMusicPlaying(), c.playing) << c.what;
    }
}

TEST_F(HeadlessAudioTest, VolumesAreClampedButRecordedAsAsked) {
    // Pairs of the volume asked for and the volume kept. NaN has a row because it fails every
    // comparison, so a plain clamp could let it through; here it becomes 0.
    const float cases[][2] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {-0.5f, 0}, {50, 1}, {NAN, 0}};
    for (const auto& c : cases) {
        audio.setEffectsVolume(c[0]);
        audio.setMusicVolume(c[0]);
        EXPECT_EQ(audio.effectsVolume(), c[1]) << c[0];
        EXPECT_EQ(audio.musicVolume(), c[1]) << c[0];
    }
    // Index 4 is the row that asks for 50: the record keeps 50 although the volume in force is 1.
    EXPECT_EQ(audio.callsNamed("setMusicVolume")[4].value, 50.0f);  // a percentage by mistake shows
}

TEST(AudioPlayerCurrent, DefaultsToHeadlessAndTakesAnInstalledPlayer) {
    AudioPlayer& fallback = AudioPlayer::current();
    EXPECT_NE(dynamic_cast<HeadlessAudio*>(&fallback), nullptr);

    HeadlessAudio installed;
    AudioPlayer::setCurrent(&installed);
    AudioPlayer::current().playEffect("sound/btn.ogg");
    EXPECT_EQ(installed.calls().size(), 1u);

    // Null brings the default player back. This has to happen before the local player is
    // destroyed, or the process would keep a pointer to a dead object.
    AudioPlayer::setCurrent(nullptr);
    EXPECT_EQ(&AudioPlayer::current(), &fallback);
}

}  // namespace
}  // namespace engine
