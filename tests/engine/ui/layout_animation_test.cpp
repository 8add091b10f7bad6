// Layout animations: values between keyframes, the end callback's frame, stopping, and playing
// by layout file name.
#include "engine/ui/layout_animation.h"
#include "engine/ui/layout_animator.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

class LayoutAnimationTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        container_ = loadTestLayout();
        ASSERT_NE(container_, nullptr);
        stack_ = container_->findWidget("stack");
        star_ = container_->findWidget("main_star1");
    }
    WidgetContainer* container_ = nullptr;
    Widget* stack_ = nullptr;
    Widget* star_ = nullptr;
};

TEST_F(LayoutAnimationTest, TheEndCallbackRunsOnTheFrameOfTheLastKeyframe) {
    // "Add" scales "stack" from 0 at frame 0 to 1 at frame 30.
    int ends = 0;
    ASSERT_TRUE(container_->playAnimation("Add", [&] { ++ends; }));
    EXPECT_EQ(stack_->scale(), 0);  // frame 0 shows at once
    EXPECT_EQ(stack_->opacity(), 0);
    runner.runFrames(15);
    EXPECT_FLOAT_EQ(stack_->scale(), 0.5f);
    EXPECT_EQ(stack_->opacity(), 128);  // 127.5 rounds up
    runner.runFrames(14);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(container_->isAnimationPlaying("Add"));
    runner.runFrame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(stack_->scale(), 1);
    EXPECT_EQ(stack_->opacity(), 255);
    EXPECT_FALSE(container_->isAnimationPlaying("Add"));
    runner.runFrames(60);
    EXPECT_EQ(ends, 1);
}

TEST_F(LayoutAnimationTest, EachPropertyFollowsItsOwnKeyframes) {
    // "star": hidden until frame 10; moves from x 100 to 300 over frames 0 to 20; turns to 90 at
    // frame 20, and is held there before, having no earlier keyframe.
    ASSERT_TRUE(container_->playAnimation("star"));
    struct Step {
        int frames;  // to run before looking
        bool visible;
        float x;
        float rotation;
    };
    for (Step s : {Step{0, false, 100, 90}, Step{9, false, 190, 90}, Step{1, true, 200, 90},
                   Step{10, true, 300, 90}, Step{5, true, 300, 90}}) {
        runner.runFrames(s.frames);
        EXPECT_EQ(star_->isVisible(), s.visible) << "frame " << Director::shared().frames();
        EXPECT_FLOAT_EQ(star_->position().x, s.x) << "frame " << Director::shared().frames();
        EXPECT_FLOAT_EQ(star_->rotation(), s.rotation);
    }
}

TEST_F(LayoutAnimationTest, AStoppedOrRemovedAnimationNeverCallsItsEnd) {
    int ends = 0;
    ASSERT_TRUE(container_->playAnimation("Add", [&] { ++ends; }));
    runner.runFrames(10);
    container_->stopAnimation("Add");
    float stoppedAt = stack_->scale();
    runner.runFrames(40);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(stack_->scale(), stoppedAt);  // left where it was

    // Playing it again starts from frame 0; a second play replaces the first without its end.
    ASSERT_TRUE(container_->playAnimation("Add", [&] { ends += 10; }));
    runner.runFrames(20);
    ASSERT_TRUE(container_->playAnimation("Add", [&] { ends += 100; }));
    runner.runFrames(30);
    EXPECT_EQ(ends, 100);

    // A dialog removed while its animation plays hears nothing more.
    container_->retain();
    ASSERT_TRUE(container_->playAnimation("Add", [&] { ++ends; }));
    runner.runFrames(5);
    container_->removeFromParent();
    runner.runFrames(40);
    EXPECT_EQ(ends, 100);
    EXPECT_FALSE(container_->isAnimationPlaying("Add"));
    container_->release();
}

TEST_F(LayoutAnimationTest, AnEndCallbackMayRemoveTheDialogOrPlayTheNextAnimation) {
    // The pattern of the dialogs: "Add", then "on" from its end; "Remove"-like ends remove it.
    bool onEnded = false;
    ASSERT_TRUE(container_->playAnimation("Add", [&] {
        EXPECT_TRUE(container_->playAnimation("on", [&] {
            onEnded = true;
            container_->removeFromParent();
        }));
    }));
    runner.runFrames(30);
    EXPECT_TRUE(container_->isAnimationPlaying("on"));
    runner.runFrames(60);
    EXPECT_TRUE(onEnded);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(LayoutAnimationTest, PlaysByLayoutFileNameOnTheNewestLoad) {
    int ends = 0;
    EXPECT_TRUE(LayoutAnimator::shared().play("Test_UI.json", "Add", [&] { ++ends; }));
    EXPECT_TRUE(
        LayoutAnimator::shared().isPlaying("UI/Test_UI.json", "Add"));  // a path means the same
    LayoutAnimator::shared().stop("Test_UI.json", "Add");
    EXPECT_FALSE(container_->isAnimationPlaying("Add"));

    WidgetContainer* newer = loadTestLayout();
    EXPECT_EQ(LayoutAnimator::shared().container("Test_UI.json"), newer);
    EXPECT_TRUE(LayoutAnimator::shared().play("Test_UI.json", "star"));
    EXPECT_TRUE(newer->isAnimationPlaying("star"));
    EXPECT_FALSE(container_->isAnimationPlaying("star"));

    // Once the newer one is gone, the older one is the target again.
    newer->removeFromParent();
    runner.runFrame();  // the release pool lets it go
    EXPECT_EQ(LayoutAnimator::shared().container("Test_UI.json"), container_);
    runner.runFrames(30);
    EXPECT_EQ(ends, 0);
}

TEST_F(LayoutAnimationTest, UnknownNamesLogAndCallNothing) {
    bool called = false;
    auto call = [&] { called = true; };
    EXPECT_FALSE(container_->playAnimation("Fly", call));
    EXPECT_TRUE(logged("layout Test_UI.json: no animation \"Fly\""));
    EXPECT_FALSE(LayoutAnimator::shared().play("Other_UI.json", "Add", call));
    EXPECT_TRUE(logged("no layout Other_UI.json is loaded"));
    LayoutAnimator::shared().stop("Other_UI.json", "Add");  // harmless
    container_->stopAnimation("Fly");
    runner.runFrames(5);
    EXPECT_FALSE(called);
}

TEST(SampleTrack, HoldsTheEndsAndInterpolatesBetween) {
    PropertyTrack track{"w", AnimatedProperty::Opacity, {{10, 0, 0}, {20, 100, 0}, {40, 0, 0}}};
    struct Case {
        float frame, value;
    };
    for (Case c : {Case{0, 0}, Case{10, 0}, Case{15, 50}, Case{20, 100}, Case{30, 50}, Case{40, 0},
                   Case{99, 0}}) {
        EXPECT_FLOAT_EQ(sampleTrack(track, c.frame).x, c.value) << c.frame;
    }
    PropertyTrack visible{"w", AnimatedProperty::Visible, {{0, 0, 0}, {10, 1, 0}}};
    EXPECT_EQ(sampleTrack(visible, 9.9f).x, 0);
    EXPECT_EQ(sampleTrack(visible, 10).x, 1);
}

}  // namespace
}  // namespace engine
