// Bones: sizes, where they sit, keyframed poses and replaced displays.

#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"
#include "tests/engine/armature/armature_fixture.h"

namespace engine::test {
namespace {

class ArmatureBones : public ArmatureFixture {};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The world position of a bone's centre.
Vec2 boneCentre(const Bone* bone) {
    return bone->convertToWorldSpace(
        {bone->contentSize().width * 0.5f, bone->contentSize().height * 0.5f});
}

TEST_F(ArmatureBones, SizesComeFromTheFileOrThePictures) {
    Armature* combo = addArmature("combo");
    EXPECT_EQ(combo->bone("back")->contentSize(), Size(200, 100));  // its picture
    EXPECT_EQ(combo->bone("digits")->contentSize(), Size(60, 30));  // the file
    // The bones span x -100..100 and y -50..85 around the origin.
    EXPECT_EQ(combo->contentSize(), Size(200, 135));
    EXPECT_EQ(addArmature("sized")->contentSize(), Size(80, 40));
}

TEST_F(ArmatureBones, ThePositionPlacesTheArmaturesOrigin) {
    Armature* combo = addArmature("combo");
    combo->setPosition(300, 400);
    expectNear(boneCentre(combo->bone("back")), {300, 400});
    expectNear(boneCentre(combo->bone("digits")), {350, 470});

    Armature* sized = addArmature("sized");  // a bone far outside the file's own size
    sized->setPosition(10, 20);
    expectNear(boneCentre(sized->bone("dot")), {110, 120});
}

TEST_F(ArmatureBones, KeyframesInterpolateAndCarryWhatTheyLeaveOut) {
    Armature* clock = addArmature("clock");
    Bone* hand = clock->bone("hand");
    const Vec2 origin = hand->position();
    clock->play("walk");
    struct Expected {
        int frame;
        Vec2 offset;
        float rotation;
        int opacity;
        float scaleX, scaleY;
    };
    const Expected expected[] = {
        {0, {0, 0}, 0, 255, 1, 1},       {5, {5, 10}, 45, 155, 1, 1},  {10, {10, 20}, 90, 55, 1, 1},
        {15, {10, 20}, 90, 55, 1.5f, 2},  // only the scale changes after frame 10
        {20, {10, 20}, 90, 55, 2, 3},    {25, {10, 20}, 90, 55, 2, 3},  // held after the end
    };
    int ran = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.frame);
        runner.runFrames(e.frame + 1 - ran);  // frame f is shown by the (f + 1)th update
        ran = e.frame + 1;
        expectNear(hand->position() - origin, e.offset);
        EXPECT_NEAR(hand->rotation(), e.rotation, 1e-3f);
        EXPECT_EQ(hand->opacity(), e.opacity);
        EXPECT_NEAR(hand->scaleX(), e.scaleX, 1e-4f);
        EXPECT_NEAR(hand->scaleY(), e.scaleY, 1e-4f);
    }
}

TEST_F(ArmatureBones, AHiddenArmatureKeepsItsTimeAndShowsThePoseOfNowWhenSeenAgain) {
    Armature* shown = addArmature("clock");
    Node* box = Node::create();  // hidden through a parent, as bubbles out of view are
    scene->addChild(box);
    Armature* hidden = Armature::create("clock");
    box->addChild(hidden);
    shown->play("walk");
    hidden->play("walk");
    box->setVisible(false);
    runner.runFrames(6);
    const Vec2 start = hidden->bone("hand")->position();  // asking for a bone poses it
    EXPECT_EQ(start, shown->bone("hand")->position());
    runner.runFrames(4);
    box->setVisible(true);
    runner.runFrame();  // drawn: posed before its bones are
    EXPECT_EQ(hidden->bone("hand")->position(), shown->bone("hand")->position());
    EXPECT_EQ(hidden->bone("hand")->rotation(), shown->bone("hand")->rotation());
}

TEST_F(ArmatureBones, AnArmatureHiddenItselfShowsThePoseOfNowWhenShownAgain) {
    Armature* shown = addArmature("clock");
    Armature* hidden = addArmature("clock");
    shown->play("walk", Looping::Forever);
    hidden->play("walk", Looping::Forever);
    runner.runFrames(3);
    hidden->setVisible(false);  // and without handlers: it sleeps
    runner.runFrames(45);       // past two rounds
    hidden->setVisible(true);
    runner.runFrame();
    expectNear(hidden->bone("hand")->position(), shown->bone("hand")->position());
    EXPECT_NEAR(hidden->bone("hand")->rotation(), shown->bone("hand")->rotation(), 1e-3f);
    hidden->setVisible(false);
    runner.runFrames(5);
    // Asking for a bone is seeing it.
    expectNear(hidden->bone("hand")->position(), shown->bone("hand")->position());
}

TEST_F(ArmatureBones, PlayingAgainStartsFromTheSetupPose) {
    Armature* clock = addArmature("clock");
    Bone* hand = clock->bone("hand");
    const Vec2 origin = hand->position();
    clock->play("walk");
    runner.runFrames(21);
    clock->play("tick");  // moves no bone: the hand goes back to its setup pose
    expectNear(hand->position(), origin);
    EXPECT_EQ(hand->opacity(), 255);
    EXPECT_EQ(hand->scaleX(), 1);
}

TEST_F(ArmatureBones, AReplacedDisplayTakesTheBonesPlaceAndFollowsIt) {
    Armature* combo = addArmature("combo");
    combo->setPosition(300, 400);
    Bone* digits = combo->bone("digits");
    ASSERT_EQ(digits->display(), nullptr);  // a bone without a picture

    DigitLabel* label = DigitLabel::create("12x", "digits.png", 20, 20, '0');
    Size boneSize = digits->contentSize();
    label->setPosition(boneSize.width * 0.5f, boneSize.height * 0.5f);
    label->setRotation(90);
    digits->replaceDisplay(label);
    EXPECT_EQ(digits->display(), label);
    EXPECT_EQ(label->parent(), digits);
    EXPECT_EQ(digits->contentSize(), boneSize);
    expectNear(label->convertToWorldSpace({30, 10}), {350, 470});  // the label's centre

    // The bone scales from 1 to 2 over "show"; the label scales with it.
    combo->play("show");
    runner.runFrames(13);
    EXPECT_NEAR(label->nodeToWorldTransform().c, 2.0f, 1e-4f);  // turned 90: its y runs along x
    expectNear(label->convertToWorldSpace({30, 10}), {350, 470});

    RefPtr<Node> oldPicture = combo->bone("back")->display();
    ASSERT_NE(dynamic_cast<PictureNode*>(oldPicture.get()), nullptr);
    combo->bone("back")->replaceDisplay(nullptr);
    EXPECT_EQ(oldPicture->parent(), nullptr);
    EXPECT_EQ(combo->bone("back")->display(), nullptr);
    EXPECT_EQ(combo->bone("back")->childCount(), 0u);
}

TEST_F(ArmatureBones, ADisplayThatBelongsElsewhereIsRefused) {
    Armature* combo = addArmature("combo");
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);
    combo->bone("digits")->replaceDisplay(elsewhere);
    EXPECT_EQ(combo->bone("digits")->display(), nullptr);
    EXPECT_EQ(elsewhere->parent(), scene);
}

}  // namespace
}  // namespace engine::test
