/*
 * Drives the sound control through a recording player and a manual clock, and checks which calls
 * reach the player. The control is a singleton that takes its table from the content root in force
 * when it is first used, so the root and the player are set before the first sound() call, and a
 * test that changes the root later destroys the control first. The switch names run crosswise:
 * SetIsMusicOn governs the effects and SetIsSoundOn the background music. Most effects play at
 * once behind a guard against quick repeats, while "eliminate" waits in a queue that upPlayEffect
 * empties frame by frame.
 */
#include "game/platform/sound_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/base/clock.h"
#include "engine/content/file_access.h"
#include "engine/platform/settings_store.h"
#include "game/state/user_data.h"
#include "support/temp_content.h"

namespace game {
namespace {

using engine::AudioCall;
using engine::Clock;

// A sound control over a fixture table, a recording player, a manual clock and an empty
// settings folder (both switches on, as the first start leaves them).
class SoundControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char folder[] = "/tmp/bubble-sound-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dataFolder_ = folder;
        engine::SettingsStore::shared().setDataFolder(dataFolder_);
        engine::FileAccess::shared().setContentRoot(BUBBLE_TEST_DATA "/sound");
        engine::AudioPlayer::setCurrent(&audio);
        // From here time moves only through Clock::advance, which lets the tests place two
        // requests exactly 68 or 69 milliseconds apart.
        Clock::useManual(1000000);
        UserData::sharedUserData()->SetIsMusicOn(true);
        UserData::sharedUserData()->SetIsSoundOn(true);
    }
    void TearDown() override {
        // The singletons go first, while the player they may use is still current. The player is
        // then unset because `audio` is a member of the fixture, and the global pointer would
        // outlive it.
        SoundControl::destroyInstance();
        UserData::destroyInstance();
        engine::AudioPlayer::setCurrent(nullptr);
        engine::FileAccess::shared().setContentRoot("content");
        Clock::useSystem();
        // The quotes keep the path one shell word; the name made by mkdtemp contains no quote
        // itself.
        std::system(("rm -rf '" + dataFolder_ + "'").c_str());
    }
    // Fetches the singleton at each use. A reference kept across destroyInstance() would dangle,
    // and some tests destroy the control halfway.
    SoundControl& sound() { return *SoundControl::sharedSoundControl(); }
    std::vector<std::string> played() { return audio.effectsPlayed(); }
    engine::HeadlessAudio audio;
    std::string dataFolder_;
};

TEST_F(SoundControlTest, TheTableIsReadInOrderAndEffectsArePreloaded) {
    const auto& table = sound().soundTable();
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0].name, "bgm");
    EXPECT_EQ(table[2].timepiece, 250);  // 0.2509 s, truncated
    EXPECT_FALSE(table[4].open);
    EXPECT_EQ(sound().currentMusicName(), "bgm");
    // The first entry, "bgm", is left out of the preloading, while "closed" is preloaded although
    // its entry is not open.
    std::vector<std::string> preloaded;
    for (const AudioCall& call : audio.callsNamed("preloadEffect")) preloaded.push_back(call.path);
    EXPECT_EQ(preloaded, (std::vector<std::string>{"sound/btn.wav", "sound/bomb.wav",
                                                   "sound/eliminate.mp3", "sound/closed.wav"}));
}

TEST_F(SoundControlTest, UnknownAndClosedNamesPlayTheSecondEntry) {
    sound().playEffect("no such sound");
    // Both requests fall back to the same file, sound/btn.wav. Without this step of 100 ms the
    // repeat guard would drop the second one.
    Clock::advance(0.1);
    sound().playEffect("closed");
    EXPECT_EQ(played(), (std::vector<std::string>{"sound/btn.wav", "sound/btn.wav"}));
}

TEST_F(SoundControlTest, TheSameEffectWithin69MillisecondsIsDropped) {
    // The limit itself counts as far enough apart: a repeat after 68 ms is dropped, one after 69
    // ms plays.
    struct Case {
        double gapSeconds;
        std::size_t plays;
    } cases[] = {{0.050, 1}, {0.068, 1}, {0.069, 2}, {0.070, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapSeconds);
        audio.clearCalls();
        // Frees each case from the one before. After the 50 ms case, for example, the next first
        // "bomb" would come only 50 ms after the last one played and be dropped.
        Clock::advance(1);
        sound().playEffect("bomb");
        Clock::advance(c.gapSeconds);
        sound().playEffect("bomb");
        EXPECT_EQ(played().size(), c.plays);
    }
    // Another file is not held back by the guard.
    audio.clearCalls();
    Clock::advance(1);
    sound().playEffect("bomb");
    sound().playEffect("btn");
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(SoundControlTest, RemovalSoundsQueueAndPlayOneEvery69MillisecondsOrSo) {
    // The ten requests share one clock reading, yet none is lost: the repeat guard doesn't apply
    // to queued sounds, and nothing plays until upPlayEffect runs.
    for (int i = 0; i < 10; ++i) sound().playEffect("eliminate");
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(sound().queuedRemovalSounds(), 10u);
    std::vector<int64_t> at;
    for (int frame = 0; frame < 60; ++frame) {
        Clock::advance(1.0 / 60);
        std::size_t before = played().size();
        sound().upPlayEffect();
        // Notes one time per frame that played something. Ten times for ten queued sounds
        // therefore also show that no frame played two.
        if (played().size() > before) at.push_back(Clock::milliseconds());
    }
    ASSERT_EQ(at.size(), 10u);
    // Four frames last 66.7 ms, just short of 69, so a sound goes out each fifth frame, about 83.3
    // ms apart. Nine such gaps make 750 ms, within the 765 allowed and within the 60 frames run.
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 69);
    EXPECT_LE(at.back() - at.front(), 9 * 85);  // once per frame: 5 frames of 1/60 s apart
}

TEST_F(SoundControlTest, EffectsSwitchedOffStopAndDropLaterRequestsButNotTheQueue) {
    // Queued while effects are still on. The switch is applied when an effect is requested, not
    // when the queue is emptied, so this one plays later and the "bomb" is dropped.
    sound().playEffect("eliminate");
    EXPECT_TRUE(sound().SetIsMusicOn(false));
    EXPECT_FALSE(UserData::sharedUserData()->GetIsMusicOn());
    EXPECT_EQ(audio.callsNamed("stopAllEffects").size(), 1u);
    sound().playEffect("bomb");
    Clock::advance(0.1);
    sound().upPlayEffect();
    EXPECT_EQ(played(), (std::vector<std::string>{"sound/eliminate.mp3"}));
}

TEST_F(SoundControlTest, MusicStartsOnceAndRestartsOnlyAfterBeingSwitchedOff) {
    sound().playBackgroundMusic("bgm", true);
    sound().SetIsSoundOn(true);                 // already playing: no restart
    // The name is stored although the "bgm" track goes on. It takes effect at the next start,
    // which is why the restart below plays sound/btn.wav.
    sound().playBackgroundMusic("btn", false);  // another name: recorded, track kept
    EXPECT_EQ(sound().currentMusicName(), "btn");
    EXPECT_EQ(audio.callsNamed("playMusic").size(), 1u);

    sound().SetIsSoundOn(false);
    EXPECT_FALSE(UserData::sharedUserData()->GetIsSoundOn());
    EXPECT_EQ(audio.callsNamed("stopMusic").size(), 1u);
    sound().resumeBackgroundMusic();  // switched off: stays silent
    EXPECT_TRUE(audio.callsNamed("resumeMusic").empty());
    sound().SetIsSoundOn(true);
    ASSERT_EQ(audio.callsNamed("playMusic").size(), 2u);
    EXPECT_EQ(audio.callsNamed("playMusic")[1].path, "sound/btn.wav");  // the recorded name
}

TEST_F(SoundControlTest, SilencedMusicStaysOffWhateverAsksForItAndTheSwitchIsKept) {
    sound().playBackgroundMusic("bgm", true);
    // Silence is a state apart from the player's switch: it stops the track but leaves
    // GetIsSoundOn() and the stored setting true.
    sound().silenceMusic(true);
    EXPECT_EQ(audio.callsNamed("stopMusic").size(), 1u);
    EXPECT_TRUE(sound().GetIsSoundOn());
    EXPECT_TRUE(UserData::sharedUserData()->GetIsSoundOn()) << "the player's switch is kept";
    // The application coming back, a screen starting the music, the switch turned on again.
    sound().resumeBackgroundMusic();
    sound().playBackgroundMusic("bgm", true);
    sound().SetIsSoundOn(true);
    EXPECT_TRUE(audio.callsNamed("resumeMusic").empty());
    EXPECT_EQ(audio.callsNamed("playMusic").size(), 1u);
    // Ending the silence starts the track anew with playMusic, not resumeMusic, which brings the
    // count from one to two.
    sound().silenceMusic(false);
    EXPECT_EQ(audio.callsNamed("playMusic").size(), 2u);

    // Switched off by the player, the music stays off when a silence ends.
    sound().SetIsSoundOn(false);
    // The end of a silence starts music only if the switch is on, so the count stays at two.
    sound().silenceMusic(true);
    sound().silenceMusic(false);
    EXPECT_EQ(audio.callsNamed("playMusic").size(), 2u);
    EXPECT_FALSE(UserData::sharedUserData()->GetIsSoundOn());
}

TEST_F(SoundControlTest, AMissingOrBrokenTableLeavesNoSoundsAndNoMusicName) {
    for (const char* root : {"/nonexistent", BUBBLE_TEST_DATA "/sound/broken"}) {
        SCOPED_TRACE(root);
        // Without this the control from the previous round would keep its table, and the new root
        // would not be read.
        SoundControl::destroyInstance();
        engine::FileAccess::shared().setContentRoot(root);
        EXPECT_TRUE(sound().soundTable().empty());
        EXPECT_EQ(sound().currentMusicName(), "");
        sound().playEffect("bomb");  // no entry and no fallback: silence, no crash
        sound().playBackgroundMusic("bgm", true);
        EXPECT_TRUE(played().empty());
        EXPECT_TRUE(audio.callsNamed("playMusic").empty());
    }
}

// A table nested far deeper than any stack holds frames for: read without recursion, and its
// entries, being no objects, give no sounds.
TEST_F(SoundControlTest, ADeeplyNestedTableIsRefusedWithoutExhaustingTheStack) {
    testing_support::TempFolder root;
    const std::size_t depth = 2000000;
    // The brackets balance, so the empty result below doesn't come from a mismatch in them.
    root.write("sound/sound.json",
               "{\"soundUrl\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
    SoundControl::destroyInstance();
    engine::FileAccess::shared().setContentRoot(root.path());
    EXPECT_TRUE(sound().soundTable().empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(SoundControlTest, EveryEffectTheGamePlaysHasItsOwnEntryAndFileInTheContent) {
    // Set before the first sound() call of this test, so the control reads the game's own table
    // instead of the fixture's.
    engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    const char* names[] = {"bgm",          "btn",          "target",        "buy",     "selectprop",
                           "shoot",        "switch",       "wallhit",       "canhit",  "eliminate",
                           "noeliminate",  "b_drop_green", "b_hit_maoqiu1", "bomb",    "fire",
                           "lightning",    "blackhole",    "gembreak",      "rock",    "catsave",
                           "bonus",        "complete",     "fire_end",      "collect", "starbegin",
                           "star_lighten", "5combo",       "win",           "lose",    "star1",
                           "star2",        "star3",        "ui_open_chest"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        bool own = false;
        // A name that is missing or closed would quietly play the second entry, so finding a path
        // proves little. The loop therefore asks for an open entry under the very name.
        for (const SOUNDPARAM& entry : sound().soundTable())
            own |= entry.open && entry.name == name;
        EXPECT_TRUE(own);
        EXPECT_TRUE(engine::FileAccess::shared().exists(sound().useNameFindPath(name, 0).path));
    }
    EXPECT_EQ(sound().useNameFindPath("eliminate", 0).path, "sound/eliminate.mp3");
}

}  // namespace
}  // namespace game
