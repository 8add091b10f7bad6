// The dialog scaffold's entry and exit: each callback once, at the end of its animation or at
// once when the layout lacks it, the busy flag of a dialog leaving for good, and a dialog that
// hides for now coming back.

#include "game/platform/dialog.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

namespace game {
namespace {

// The test layout has an "Add" of 30 frames and no "Remove".
class TestDialog : public Dialog {
public:
    bool load() { return loadLayout("UI/Test_UI.json", "test dialog") != nullptr; }
    using Dialog::Leave;
    using Dialog::playEnter;
    using Dialog::playLeave;
};

class DialogScaffold : public engine::UiTestScene {
protected:
    TestDialog* open(bool withLayout = true) {
        dialog = engine::make<TestDialog>();
        if (withLayout) {
            EXPECT_TRUE(dialog->load());
            dialog->addChild(dialog->getLayout());
        }
        scene->addChild(dialog.get());
        return dialog.get();
    }
    engine::RefPtr<TestDialog> dialog;
    int entered = 0;
    int left = 0;
};

TEST_F(DialogScaffold, TheEntryEndsWithItsAnimationOrAtOnceWithoutALayout) {
    open()->playEnter([this] { ++entered; });
    runner.runFrames(29);
    EXPECT_EQ(entered, 0);
    runner.runFrames(2);
    EXPECT_EQ(entered, 1);

    open(false)->playEnter([this] { ++entered; });
    EXPECT_EQ(entered, 2);
}

TEST_F(DialogScaffold, WithoutItsRemoveADialogStillLeavesOnceAndStaysBusy) {
    for (bool withLayout : {true, false}) {
        SCOPED_TRACE(withLayout);
        left = 0;
        open(withLayout);
        EXPECT_TRUE(dialog->playLeave([this] { ++left; }));
        EXPECT_EQ(left, 1);
        EXPECT_TRUE(dialog->getBusy());
        EXPECT_FALSE(dialog->playLeave([this] { ++left; }));
        EXPECT_FALSE(dialog->playLeave([this] { ++left; }, TestDialog::Leave::ForNow));
        runner.runFrames(60);
        EXPECT_EQ(left, 1);
    }
}

TEST_F(DialogScaffold, HidingForNowStopsTheEntryAndLeavesItFreeToComeBack) {
    open()->playEnter([this] { ++entered; });
    runner.runFrames(10);
    EXPECT_TRUE(dialog->playLeave([this] { ++left; }, TestDialog::Leave::ForNow));
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(dialog->getBusy());
    EXPECT_FALSE(dialog->getLayout()->isAnimationPlaying("Add"));
    runner.runFrames(60);
    EXPECT_EQ(entered, 0);  // the stopped entry never ends

    dialog->playEnter([this] { ++entered; });
    runner.runFrames(31);
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace game
