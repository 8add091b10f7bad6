// The host's callbacks arriving on threads of their own while frames run, as the phone's
// advertising and store SDKs report: each waits for the main thread, and every reward and
// purchase is credited exactly once. (The same from Java threads: jvm/reward_host_jvm_test.cpp.)
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/director/director.h"
#include "game/app/game_parts.h"
#include "game/platform/host_callbacks.h"
#include "game/shop/coins_reward_layer.h"
#include "reward_fixture.h"
#include "support/emulator_limits.h"

namespace game {
namespace {

class RewardThreadsTest : public RewardScreens {
protected:
    void SetUp() override {
        RewardScreens::SetUp();
        InstallGameParts();  // the reward layers' makers, as at start-up
    }
    void TearDown() override {
        RemoveGameParts();
        RewardScreens::TearDown();
    }
    int celebrations() const {
        int count = 0;
        for (engine::Node* child : scene->children()) {
            count += dynamic_cast<CoinsRewardLayer*>(child) != nullptr;
        }
        return count;
    }
};

TEST_F(RewardThreadsTest, OnTheMainThreadACallbackActsAtOnce) {
    HostCallbacks::coinsReward(12);
    EXPECT_EQ(celebrations(), 1);
    EXPECT_EQ(engine::Director::shared().pendingMainThreadWork(), 0u);
}

TEST_F(RewardThreadsTest, CallbacksFromManyThreadsWhileFramesRunAreEachCreditedOnce) {
    SKIP_WHERE_THREADS_FAIL();
    constexpr int kThreads = 6;
    constexpr int kRewardsEach = 40;
    const int before = gold();
    engine::Director& director = engine::Director::shared();
    std::atomic<int> finished{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&, t] {
            for (int i = 0; i < kRewardsEach; ++i) {
                const int coins = 1 + t;  // thread t earns t + 1 coins a time
                if (!director.runOnMainThread([coins] { HostCallbacks::coinsReward(coins); })) {
                    ++refused;
                }
                // Failures in between: they must not eat a reward made before them.
                if (i % 10 == 0) director.runOnMainThread([] { HostCallbacks::coinsRewardFail(); });
                std::this_thread::yield();
            }
            ++finished;
        });
    }
    int frames = 0;
    while (finished.load() < kThreads || director.pendingMainThreadWork() > 0) {
        runner.runFrame();
        ++frames;
    }
    for (std::thread& host : hosts) host.join();
    runner.runSeconds(0.6);  // the last celebrations credit

    EXPECT_EQ(refused.load(), 0);
    int expected = before;
    for (int t = 0; t < kThreads; ++t) expected += kRewardsEach * (1 + t);
    EXPECT_EQ(gold(), expected) << "after " << frames << " frames";
    runner.runSeconds(CoinsRewardLayer::kLifetime);
    EXPECT_EQ(celebrations(), 0);
    EXPECT_EQ(gold(), expected);
}

}  // namespace
}  // namespace game
