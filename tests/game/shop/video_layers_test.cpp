// The video loading overlay and the video failure dialog.
#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/platform/op_jni.h"
#include "game/shop/video_load_fail_layer.h"
#include "game/shop/video_load_layer.h"
#include "reward_fixture.h"

namespace game {
namespace {

class VideoLoadTest : public RewardScreens {
protected:
    VideoLoadLayer* open() {
        VideoLoadLayer* overlay = VideoLoadLayer::create();
        overlay->setDelegate(&delegate);
        scene->addChild(overlay, VideoLoadLayer::kLayoutZOrder);
        return overlay;
    }
    // Frames until the overlay has asked the host `polls` times in all.
    void runUntilPolls(VideoLoadLayer* overlay, int polls) {
        for (int frame = 0; frame < 2000 && overlay->getLoadNum() < polls; ++frame) {
            runner.runFrame();
        }
        ASSERT_EQ(overlay->getLoadNum(), polls);
    }
    // Frames until the overlay has left (its "Remove" animation), at most two seconds.
    void runUntilGone(VideoLoadLayer* overlay) {
        for (int frame = 0; frame < 120 && overlay->parent(); ++frame) runner.runFrame();
    }
};

TEST_F(VideoLoadTest, ForgetsTheLastAnswerAndShowsTheSpinnerWhileItWaits) {
    OpJni::_isVideoReady = true;  // an earlier answer must not start a video
    engine::RefPtr<VideoLoadLayer> overlay = open();
    EXPECT_FALSE(OpJni::_isVideoReady);
    auto* spinner =
        dynamic_cast<engine::Armature*>(overlay->childByTag(VideoLoadLayer::kSpinnerTag));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isPlaying());
    EXPECT_EQ(spinner->position(), engine::Vec2(360, 540));
    EXPECT_EQ(overlay->getLoadNum(), 0);
    runner.runSeconds(0.19);
    EXPECT_EQ(overlay->getLoadNum(), 0);  // the first ask comes after 0.2 s
}

// The host answering "ready" at one ask or another: the video plays once the overlay has left;
// never ready, the overlay gives up at the 50th ask (10 s) and asks for the failure dialog.
TEST_F(VideoLoadTest, AVideoReadyAtAnAskStartsAndNoneAfterFiftyAsksShowsTheFailure) {
    struct Case {
        int readyAtPoll;  // 0: never
        int polls;
    };
    for (const Case& c : {Case{1, 1}, Case{20, 20}, Case{50, 50}, Case{0, 50}}) {
        SCOPED_TRACE(c.readyAtPoll);
        delegate.told.clear();
        engine::RefPtr<VideoLoadLayer> overlay = open();
        if (c.readyAtPoll > 1) runUntilPolls(overlay.get(), c.readyAtPoll - 1);
        if (c.readyAtPoll > 0) OpJni::_isVideoReady = true;  // the host's next answer
        runUntilPolls(overlay.get(), c.polls);
        EXPECT_EQ(overlay->isVideoReady(), c.readyAtPoll > 0);
        EXPECT_TRUE(overlay->isClosing());
        EXPECT_EQ(overlay->childByTag(VideoLoadLayer::kSpinnerTag), nullptr);
        EXPECT_TRUE(delegate.told.empty());  // not before the overlay has gone

        runUntilGone(overlay.get());
        EXPECT_EQ(overlay->parent(), nullptr);
        EXPECT_FALSE(overlay->isClosing());
        EXPECT_EQ(delegate.told, c.readyAtPoll > 0
                                     ? std::vector<std::string>{}
                                     : std::vector<std::string>{"addVideoLoadFailLayer"});
        // No ask after the end.
        runner.runSeconds(1);
        EXPECT_EQ(overlay->getLoadNum(), c.polls);
        OpJni::_isVideoReady = false;
    }
}

TEST_F(VideoLoadTest, TimeOutIsTenSeconds) {
    engine::RefPtr<VideoLoadLayer> overlay = open();
    runner.runSeconds(9.9);
    EXPECT_FALSE(overlay->isClosing());
    EXPECT_EQ(overlay->getLoadNum(), VideoLoadLayer::kMaxPolls - 1);
    runner.runSeconds(0.2);
    EXPECT_TRUE(overlay->isClosing());
}

TEST_F(VideoLoadTest, OverlayWithoutItsLayoutStillEndsWithTheFailure) {
    engine::FileAccess::shared().setContentRoot(settings.path());  // no layouts there
    engine::RefPtr<VideoLoadLayer> overlay = open();
    EXPECT_EQ(overlay->getLayout(), nullptr);
    runner.runSeconds(10.1);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(delegate.told, std::vector<std::string>{"addVideoLoadFailLayer"});
}

class VideoFailTest : public RewardScreens {
protected:
    VideoLoadFailLayer* open(UiDelegate* to) {
        VideoLoadFailLayer* dialog = VideoLoadFailLayer::create();
        if (!dialog) return nullptr;
        dialog->setDelegate(to);
        scene->addChild(dialog, VideoLoadFailLayer::kLayoutZOrder);
        return dialog;
    }
    engine::Widget* closeButton(VideoLoadFailLayer* dialog) {
        return dialog->getLayout()->findWidget("close_btn");
    }
};

TEST_F(VideoFailTest, CloseWaitsForTheDialogToComeInThenReportsOnceThroughTheDelegate) {
    engine::RefPtr<VideoLoadFailLayer> dialog = open(&delegate);
    ASSERT_NE(dialog, nullptr);
    engine::Widget* close = closeButton(dialog.get());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->tag(), VideoLoadFailLayer::kCloseTag);
    tap(close);  // during "Add"
    runner.runSeconds(1);
    EXPECT_TRUE(delegate.told.empty());

    tap(close);
    tap(close);  // busy: the dialog is leaving
    runner.runSeconds(1);
    EXPECT_EQ(delegate.told, std::vector<std::string>{"removeThisNode 3005"});
    EXPECT_EQ(delegate.nodes.back(), dialog.get());
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(VideoFailTest, WithoutADelegateTheDialogRemovesItself) {
    engine::RefPtr<VideoLoadFailLayer> dialog = open(nullptr);
    ASSERT_NE(dialog, nullptr);
    runner.runSeconds(1);
    tap(closeButton(dialog.get()));
    runner.runSeconds(1);
    EXPECT_EQ(dialog->parent(), nullptr);
}

TEST_F(VideoFailTest, NoDialogWithoutItsLayout) {
    engine::FileAccess::shared().setContentRoot(settings.path());
    EXPECT_EQ(VideoLoadFailLayer::create(), nullptr);
}

}  // namespace
}  // namespace game
