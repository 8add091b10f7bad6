/*
 * Makes analytics calls and compares them with what StandInRecord kept. Named calls are kept as
 * lines of text in call order, while mainloop calls are only counted and their seconds summed. The
 * record is static and shared by the whole process, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "sdk/umeng/mob_click_cpp.h"
#include "sdk/umeng/mob_click_cpp_delegate.h"
#include "sdk/umeng/stand_in_record.h"
#include "support/headless_scene.h"

namespace {
using umeng::MobClickCpp;
using umeng::StandInRecord;

class AnalyticsStandInTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        StandInRecord::clear();
    }
};

TEST_F(AnalyticsStandInTest, RecordsEveryCallInOrderWithItsArguments) {
    MobClickCpp::doNotCallItFromYourCode("0123456789abcdef01234567", "");
    MobClickCpp::startLevel("01");
    MobClickCpp::finishLevel("01");
    MobClickCpp::applicationDidEnterBackground();
    MobClickCpp::applicationWillEnterForeground();
    MobClickCpp::failLevel("12");
    MobClickCpp::setUserLevel(-3);
    // Null is recorded bare, without quotes, which keeps it apart from the text "null".
    MobClickCpp::startLevel(nullptr);
    MobClickCpp::mainloop(0.5f);

    const std::vector<std::string> expected = {
        R"(doNotCallItFromYourCode("0123456789abcdef01234567", ""))",
        R"(startLevel("01"))",
        R"(finishLevel("01"))",
        "applicationDidEnterBackground()",
        "applicationWillEnterForeground()",
        R"(failLevel("12"))",
        "setUserLevel(-3)",
        "startLevel(null)",
    };
    EXPECT_EQ(StandInRecord::calls(), expected);
    EXPECT_EQ(StandInRecord::mainloopCalls(), 1);
    // 0.5 has an exact binary form, so passing through float loses nothing.
    EXPECT_DOUBLE_EQ(StandInRecord::mainloopSeconds(), 0.5);

    StandInRecord::clear();
    EXPECT_TRUE(StandInRecord::calls().empty());
    EXPECT_EQ(StandInRecord::mainloopCalls(), 0);
}

// The main loop rides the scheduler: once per frame with the frame time, however often it was
// installed, and gone with the director's timers.
TEST_F(AnalyticsStandInTest, DelegateRunsTheMainLoopOncePerFrame) {
    umeng::MobClickCppDelegate::installMainLoop();
    // A second timer would make the count below 60 instead of 30.
    umeng::MobClickCppDelegate::installMainLoop();
    runner.runFrames(30);
    EXPECT_EQ(StandInRecord::mainloopCalls(), 30);
    // 30 frames of 1/60 s add up to 0.5 s; the tolerance covers rounding in the sum.
    EXPECT_NEAR(StandInRecord::mainloopSeconds(), 0.5, 1e-5);
    EXPECT_TRUE(StandInRecord::calls().empty());

    engine::Director::shared().end();
    runner.runFrames(5);
    EXPECT_EQ(StandInRecord::mainloopCalls(), 30);

    // Installing must work again after the director has ended: 30 calls from before plus 5 new
    // frames give 35.
    umeng::MobClickCppDelegate::installMainLoop();
    runner.runFrames(5);
    EXPECT_EQ(StandInRecord::mainloopCalls(), 35);
}

}  // namespace
