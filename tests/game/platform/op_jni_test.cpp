#include "game/platform/op_jni.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/jni_support.h"
#include "support/log_capture.h"

// The desktop game and these tests have no Java VM. The host-side answers are tested against a
// real JVM in tests/game/platform/jvm/.

namespace game {
namespace {

// Return values are dropped here because only the log matters to the caller. A host method added
// to OpJni needs a call here and its host name in the list below to be covered.
void everyHostOperation() {
    OpJni::onEvent("into_level", "level_id", 3);
    OpJni::callOnBackPressed();
    OpJni::callToMarket();
    OpJni::callShare();
    OpJni::hiddenBanner();
    OpJni::callLaunchPurchaseFlow("com.velmaroot.coins1");
    OpJni::callIsVideoReady();
    OpJni::callVideoPlay();
    OpJni::isNativeAdsAvailable();
    OpJni::hiddenNativeAd();
    OpJni::callOfferWall();
    OpJni::hasOffer();
    OpJni::hasIcon();
    OpJni::showIcon(0.1f, 0.2f, 0.3f, 0.4f);
    OpJni::hiddenIcon();
    OpJni::iconClick();
    OpJni::toaWakenCoin();
    OpJni::callStartRewardAwaken();
    OpJni::showGiftAd();
}

TEST(OpJniWithoutHost, QuestionsAnswerFalseAndTheVideoAnswerStaysAsStored) {
    // With a VM the answers could come from a host, so the test stops here if there is one.
    ASSERT_EQ(engine::JniSupport::javaVM(), nullptr);
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    EXPECT_FALSE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::hasIcon());
    EXPECT_FALSE(OpJni::hasDevAdSwitch());
    // Both values are tried, because false alone could not be told from a fixed default answer.
    for (bool stored : {true, false}) {
        OpJni::_isVideoReady = stored;
        EXPECT_EQ(OpJni::callIsVideoReady(), stored);
        EXPECT_EQ(OpJni::_isVideoReady, stored);
    }
}

// The game asks the host several times a second; the log says once that there is no host, and
// names each unreachable method once at the info level.
TEST(OpJniWithoutHost, EachHostMethodIsLoggedOnceNotAtEveryCall) {
    engine::LogCapture log;
    everyHostOperation();
    const std::size_t firstRound = log.lines().size();
    everyHostOperation();
    EXPECT_EQ(log.lines().size(), firstRound);
    // Whichever test asked the host first in this process heard the warning.
    EXPECT_LE(log.count("the game runs without a host"), 1);
    for (const std::string& line : log.lines()) {
        EXPECT_NE(line.find("no Java VM"), std::string::npos) << line;
    }
    EXPECT_LE(log.count("UmengEvent.onEvent is not called"), 1);
    for (const char* method :
         {"callOnBackPressed", "callViewInMarket", "callShare", "hideBanner",
          "callLaunchPurchaseFlow", "callIsVideoReady", "callVideoPlay", "isNativeAdsAvailable",
          "hiddenNativeAd", "callOferrwallPlay", "hasOffer", "hasIcon", "showIcon", "hiddenIcon",
          "clickIcon", "callOnRewardAwaken", "callStartRewardAwaken", "showGiftAd"}) {
        EXPECT_LE(log.count(std::string("OpMain.") + method + " is not called"), 1) << method;
    }
    EXPECT_EQ(log.count("send purchase"), 0);  // only once the host has the method
}

TEST(OpJniWithoutHost, LocalOperationsAndMissingTextsAskNothing) {
    engine::LogCapture log;
    OpJni::showNativeAdByUp();
    OpJni::showNativeAdByPosin(0.5f);
    OpJni::mustbeShowInterstitial();
    EXPECT_TRUE(log.lines().empty());

    OpJni::onEvent(nullptr, "level_id", 1);
    OpJni::onEvent("into_level", nullptr, 1);
    OpJni::callLaunchPurchaseFlow(nullptr);
    // Each of the three calls with a null text leaves its own "not sent" line.
    EXPECT_EQ(log.count("not sent"), 3);
}

}  // namespace
}  // namespace game
