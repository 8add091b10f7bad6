// OpJni against a host class that has none of the methods the game calls
// (java/bare_host/com/quorvex/OpMain.java) and no analytics class. A JVM loads a class once, so
// this host has an executable of its own. Runs in the sanitizer build too, like
// host_bridge_jvm_test.cpp.

#include <gtest/gtest.h>

#include <string>

#include "game/platform/op_jni.h"
#include "support/jvm_fixture.h"
#include "support/log_capture.h"

namespace game {
namespace {

class BareHostJvmTest : public bubble_test::JvmTest {};

#ifdef BUBBLE_HAVE_JNI

TEST_F(BareHostJvmTest, VideoQuestionKeepsTheStoredAnswer) {
    for (bool stored : {true, false}) {
        OpJni::_isVideoReady = stored;
        EXPECT_EQ(OpJni::callIsVideoReady(), stored);
        EXPECT_EQ(OpJni::_isVideoReady, stored);
        EXPECT_FALSE(env()->ExceptionCheck());
    }
}

TEST_F(BareHostJvmTest, EveryOperationIsSilentAndEveryQuestionFalse) {
    engine::LogCapture log;
    OpJni::onEvent("into_level", "level_id", 3);
    OpJni::callOnBackPressed();
    OpJni::callToMarket();
    OpJni::callShare();
    OpJni::hiddenBanner();
    OpJni::callLaunchPurchaseFlow("com.velmaroot.coins1");
    OpJni::callVideoPlay();
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    OpJni::hiddenNativeAd();
    OpJni::callOfferWall();
    EXPECT_FALSE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::hasIcon());
    OpJni::showIcon(0.1f, 0.2f, 0.3f, 0.4f);
    OpJni::hiddenIcon();
    OpJni::iconClick();
    OpJni::toaWakenCoin();
    OpJni::callStartRewardAwaken();
    OpJni::showGiftAd();
    EXPECT_FALSE(env()->ExceptionCheck());

    EXPECT_EQ(log.count("class com/common/utils/UmengEvent not found"), 1);
    EXPECT_EQ(log.count("com/quorvex/OpMain.hiddenNativeAd()V not found"), 1);
    // A missing method is one log line, however often it is asked for.
    EXPECT_EQ(log.count("com/quorvex/OpMain.hideBanner()V not found"), 1);
    EXPECT_EQ(log.count("send purchase"), 0);  // the method was not found
}

#else

TEST_F(BareHostJvmTest, SkippedWithoutJdk) {}

#endif

}  // namespace
}  // namespace game
