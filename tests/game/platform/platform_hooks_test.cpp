#include "game/platform/platform_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/content/file_access.h"
#include "game/platform/sound_control.h"
#include "game/state/state_fixture.h"
#include "sdk/umeng/stand_in_record.h"

namespace game {
namespace {

class PlatformHooksTest : public StateTest {};

// Storing the unlock level reports the player's level to the analytics SDK; its event goes to
// the host, which is absent here, so only the SDK call shows.
TEST_F(PlatformHooksTest, UnlockLevelReachesTheAnalyticsSdk) {
    connectPlatformHooks();
    umeng::StandInRecord::clear();
    progress().curLevel = 4;
    progress().SetUnlockLevel(5);
    EXPECT_EQ(umeng::StandInRecord::calls(), std::vector<std::string>{"setUserLevel(4)"});
    EXPECT_EQ(progress().GetUnlockLevel(), 5);
}

// The first start switches both audio switches on through the sound control, and a credited coin
// pack is heard: the hooks reach the real sound control and its player.
TEST_F(PlatformHooksTest, FirstStartSwitchesAndPurchaseSoundsGoThroughTheSoundControl) {
    engine::HeadlessAudio audio;
    engine::AudioPlayer::setCurrent(&audio);
    const std::string savedRoot = engine::FileAccess::shared().contentRoot();
    engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    connectPlatformHooks();

    GlobalData::sharedGlobalData();  // the very first start
    EXPECT_TRUE(SoundControl::sharedSoundControl()->GetIsMusicOn());
    EXPECT_TRUE(SoundControl::sharedSoundControl()->GetIsSoundOn());
    EXPECT_TRUE(progress().GetIsMusicOn());
    GlobalData::sharedGlobalData()->ShopSuccess("com.velmaroot.coins1");
    const auto plays = audio.callsNamed("playEffect");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().path, "sound/buy.wav");

    SoundControl::destroyInstance();
    engine::AudioPlayer::setCurrent(nullptr);
    engine::FileAccess::shared().setContentRoot(savedRoot);
}

}  // namespace
}  // namespace game
