#include "game/platform/platform_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace game
