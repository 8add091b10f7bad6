// bubblesim app --host java: the whole application with the desktop's Java host, as a player
// uses it. Videos and purchases come back from the host's threads; the run keeps real time while
// the host runs, so the host's delays are short here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/ui_config.h"
#include "host/java_host.h"
#include "support/temp_content.h"
#include "tests/tools/bubblesim/sim_fixture.h"

namespace bubblesim {
namespace {

class AppHostFlows : public SimRun {
protected:
    void SetUp() override {
        if (!host::JavaHost::available()) GTEST_SKIP() << "no Java VM library here";
    }
    // The run's status; `host` is "java" or "none"; `data` the settings folder, or a fresh one.
    int app(const std::string& host, const std::vector<std::string>& properties,
            const std::vector<std::string>& steps, const std::string& data = "") {
        std::vector<std::string> args = {"--content", BUBBLE_CONTENT, "app", "--host", host};
        if (!data.empty()) args.insert(args.end(), {"--data", data});
        for (const std::string& property : properties) {
            args.insert(args.end(), {"--host-prop", property});
        }
        for (const std::string& step : steps) args.insert(args.end(), {"--do", step});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }
    int endCoins() const { return lines().back()["coins"].GetInt(); }
    bool showed(const std::string& screen) const { return shownAt(screen) >= 0; }
    // The frame the screen first showed at, or -1.
    int64_t shownAt(const std::string& screen) const {
        for (const rapidjson::Document& line : lines()) {
            if (std::string(line["event"].GetString()) == "screen" &&
                line["screen"] == screen.c_str()) {
                return line["frame"].GetInt64();
            }
        }
        return -1;
    }
    // Coins of a first start on the map, without a host.
    int firstCoins() {
        EXPECT_EQ(app("none", {}, {"tap:btn_play"}), 0) << err.str();
        return endCoins();
    }

    const std::vector<std::string> quick = {"bubble.video.seconds=0.3",
                                            "bubble.purchase.seconds=0.2"};
};

TEST_F(AppHostFlows, FreeCoinsByVideoFromTheMap) {
    const int start = firstCoins();
    std::vector<std::string> properties = quick;
    properties.push_back("bubble.reward.coins=70");
    ASSERT_EQ(
        app("java", properties, {"tap:btn_play", "tap:btn_FreeCoins", "tap:btn_free", "wait:1.5"}),
        0)
        << err.str();
    EXPECT_TRUE(showed("free-coins"));
    EXPECT_TRUE(showed("coins-reward"));
    EXPECT_EQ(endCoins(), start + 70);
}

// The host counts a video as paid once it has reported it: the run ends a quarter of a second
// after the report, before the celebration shows the coins, and the next start has them.
TEST_F(AppHostFlows, AVideoRewardReportedJustBeforeTheEndIsInTheSavedProgress) {
    testing_support::TempFolder data;
    ASSERT_EQ(app("none", {}, {"tap:btn_play"}, data.path()), 0) << err.str();
    const int start = endCoins();
    ASSERT_EQ(app("java", {"bubble.video.seconds=0", "bubble.reward.coins=70"},
                  {"tap:btn_play", "tap:btn_FreeCoins", "tap:btn_free"}, data.path()),
              0)
        << err.str();
    const int64_t reported = shownAt("coins-reward");
    ASSERT_GE(reported, 0) << out.str();
    EXPECT_LT(lines().back()["frames"].GetInt64() - reported, 30);  // the celebration's half second
    ASSERT_EQ(app("none", {}, {}, data.path()), 0) << err.str();
    EXPECT_EQ(endCoins(), start + 70);
}

TEST_F(AppHostFlows, AnAbandonedVideoCreditsNothingAndTheDialogStays) {
    const int start = firstCoins();
    std::vector<std::string> properties = quick;
    properties.push_back("bubble.video.outcome=fail");
    ASSERT_EQ(
        app("java", properties, {"tap:btn_play", "tap:btn_FreeCoins", "tap:btn_free", "wait:1.5"}),
        0)
        << err.str();
    EXPECT_EQ(endCoins(), start);
    EXPECT_STREQ(lines().back()["screen"].GetString(), "free-coins");
}

TEST_F(AppHostFlows, ACoinPackBoughtInTheShop) {
    const int start = firstCoins();
    ASSERT_EQ(app("java", quick, {"tap:btn_play", "tap:btn_coins", "tap:btn_buy_0.99", "wait:1"}),
              0)
        << err.str();
    EXPECT_TRUE(showed("shop"));
    EXPECT_GT(endCoins(), start);

    std::vector<std::string> declined = quick;
    declined.push_back("bubble.purchase=fail");
    ASSERT_EQ(
        app("java", declined, {"tap:btn_play", "tap:btn_coins", "tap:btn_buy_0.99", "wait:1"}), 0)
        << err.str();
    EXPECT_EQ(endCoins(), start);
}

}  // namespace
}  // namespace bubblesim
