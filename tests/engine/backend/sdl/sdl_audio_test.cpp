/*
 * Runs the SDL audio player against the dummy driver, so real sound files are loaded and played
 * without hardware. The fixture points the content root at the game's files, and each test then
 * makes its own player, because the driver has to be chosen before the player opens its device.
 * The tests cover normal playback, sounds that cannot be loaded, a player without a device, volume
 * limits, and what remains installed once a player is destroyed.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/sdl_frame_fixture.h"
#include "engine/content/file_access.h"
#include "support/log_capture.h"

namespace engine {
namespace {

// The game's own sounds, played through SDL's dummy audio driver.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        useDummyDrivers();
        // The content root belongs to the whole process, so the earlier one is kept for TearDown.
        saved = FileAccess::shared().contentRoot();
        FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    }
    void TearDown() override { FileAccess::shared().setContentRoot(saved); }

    std::string saved;
};

TEST_F(SdlAudioTest, PlaysEffectsAndMusicOnTheDummyDevice) {
    SdlAudio audio;
    // Without a device no music ever counts as playing, so the checks below would fail for the
    // wrong reason.
    ASSERT_TRUE(audio.hasDevice());
    audio.preloadEffect("sound/btn.wav");
    unsigned first = audio.playEffect("sound/btn.wav");
    // A looping effect does not end by itself and holds its channel until stopAllEffects.
    unsigned second = audio.playEffect("sound/eliminate.mp3", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    // More effects than channels: the extra ones are dropped, not queued or crashed on.
    for (int i = 0; i < 2 * SdlAudio::kEffectChannels; ++i) audio.playEffect("sound/btn.wav");
    audio.stopAllEffects();

    audio.playMusic("sound/bgm.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playMusic("sound/bgm.mp3", false);  // replaces the one playing
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(SdlAudioTest, MissingSoundsAreLoggedOnceAndSilent) {
    SdlAudio audio;
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // An id is given even when the file cannot be loaded, so callers need no special case for
        // silence.
        EXPECT_NE(audio.playEffect("sound/none.wav"), 0u);
        audio.playMusic("sound/none.mp3");
    }
    audio.playEffect("CSV/Bubble.csv");  // a file, but not a sound
    EXPECT_FALSE(audio.isMusicPlaying());
    // Three attempts leave one line for each path, so a missing sound asked for again and again
    // does not flood the log.
    EXPECT_EQ(log.count("sound/none.wav"), 1);
    EXPECT_EQ(log.count("sound/none.mp3"), 1);
    EXPECT_EQ(log.count("CSV/Bubble.csv"), 1);
}

TEST_F(SdlAudioTest, WithoutADeviceEverythingIsSilentAndVolumesStillClamp) {
    // Set before the player is made, since that is when the device is opened and the failure
    // logged.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    SdlAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(log.count("no audio device"), 1);
    EXPECT_NE(audio.playEffect("sound/btn.wav"), 0u);
    audio.playMusic("sound/bgm.mp3");
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopAllEffects();
    // Still the one line from the construction: the calls in between stay quiet.
    EXPECT_EQ(log.count("no audio device"), 1);

    struct Case {
        float asked;
        float kept;
    };
    // The kept volumes follow the same rules with no device behind them: below 0 and NaN give 0,
    // above 1 gives 1.
    const Case cases[] = {{0.25f, 0.25f}, {-1, 0}, {7, 1}, {std::nanf(""), 0}, {1, 1}};
    for (const Case& c : cases) {
        audio.setEffectsVolume(c.asked);
        audio.setMusicVolume(c.asked);
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.musicVolume(), c.kept) << c.asked;
    }
}

TEST_F(SdlAudioTest, VolumesClampOnTheDeviceToo) {
    SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.setEffectsVolume(0.5f);
    audio.setMusicVolume(3);
    EXPECT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    // A volume of -1 makes the mixer report the current value without changing it. Half of the 0
    // to 1 range must arrive as half of MIX_MAX_VOLUME, and the 3 asked for the music as the full
    // value.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, DestroyedPlayerLeavesTheHeadlessDefaultInstalled) {
    {
        SdlAudio audio;
        // The player is destroyed while still installed, so its destruction has to withdraw it
        // from AudioPlayer.
        AudioPlayer::setCurrent(&audio);
    }
    // Whatever the game calls next goes to the headless player, not a dead one.
    AudioPlayer::current().playEffect("sound/btn.wav");
    EXPECT_EQ(dynamic_cast<SdlAudio*>(&AudioPlayer::current()), nullptr);
}

}  // namespace
}  // namespace engine
