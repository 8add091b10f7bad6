// Looking widgets up by name and routing touches to them through the dispatcher.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

// A layer that claims every touch and remembers how many it got.
class CatchAllLayer : public Layer {
public:
    bool onTouchBegan(const Touch&) override {
        // Only the start of a touch is counted, so a whole tap adds one however many moves it has.
        ++touches;
        return true;
    }
    int touches = 0;
};

// A lower priority number is asked first, so the caller's number decides whether this layer stands
// before or behind the container.
CatchAllLayer* addCatchAll(Scene* scene, int priority) {
    auto* layer = make<CatchAllLayer>();
    layer->setTouchPriority(priority);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    return layer;
}

// A widget left out of this list would leave no trace in heard_ even if it got the touch. Each
// name must exist in the test layout, because SetUp uses the look-up result without a check.
const char* const kTouchable[] = {"btn_play",   "btn_nozoom",      "btn_disabled",
                                  "btn_hidden", "stack",           "btn_back",
                                  "btn_front",  "main_skill1_pic", "CheckBox_sound"};

// Every widget of kTouchable reports the phases it hears as "name:phase".
class WidgetContainerTest : public UiTestScene {
protected:
    void SetUp() override {
        // The base goes first: it sets the content root and builds the scene, and loadTestLayout
        // needs both.
        UiTestScene::SetUp();
        container_ = loadTestLayout();
        ASSERT_NE(container_, nullptr);
        for (const char* name : kTouchable) {
            container_->findWidget(name)->setTouchListener([this](Widget* w, TouchPhase phase) {
                // Indexed by the value of TouchPhase, so the texts must stay in the order of that
                // enum.
                static const char* const kPhase[] = {"began", "moved", "ended", "cancelled"};
                heard_.push_back(w->name() + ":" + kPhase[static_cast<int>(phase)]);
            });
        }
    }

    // Not owned here. A test that removes the container from the scene and still looks at it has
    // to retain it first.
    WidgetContainer* container_ = nullptr;
    // In order of delivery. A test with several gestures clears it between them.
    std::vector<std::string> heard_;
};

TEST_F(WidgetContainerTest, FindsWidgetsByNameAnywhereInTheTree) {
    EXPECT_EQ(container_->rootWidget()->name(), "root");
    EXPECT_EQ(container_->findWidget("btn_play")->tag(), 11);
    // Nested two levels down, and under an invisible panel.
    EXPECT_NE(container_->findWidget("main_star1"), nullptr);
    EXPECT_NE(container_->findWidget("btn_hidden"), nullptr);
    // The typed look-up answers only for the right kind.
    EXPECT_NE(container_->find<Button>("btn_play"), nullptr);
    // The name exists but belongs to a button, so the answer is null rather than a pointer of the
    // wrong type.
    EXPECT_EQ(container_->find<CheckBox>("btn_play"), nullptr);
    EXPECT_NE(container_->find<CheckBox>("CheckBox_sound"), nullptr);
    EXPECT_EQ(container_->findWidget("no_such_widget"), nullptr);
    // Two widgets of one name: the first in child order.
    EXPECT_EQ(container_->findWidget("btn_second")->tag(), -1);
}

struct PriorityCase {
    const char* what;
    int containerPriority;
    int otherPriority;
    Vec2 tapAt;
    bool buttonGetsIt;
    bool otherGetsIt;
};

void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << c.what;
}

// Built on the plain scene, as the only listener it needs is its own counter on btn_play.
class TouchPriorityTest : public UiTestScene, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(TouchPriorityTest, TheFirstClaimerSwallowsTheTouch) {
    const PriorityCase& c = GetParam();
    WidgetContainer* container = loadTestLayout();
    ASSERT_NE(container, nullptr);
    CatchAllLayer* other = addCatchAll(scene, c.otherPriority);
    container->setTouchPriority(c.containerPriority);  // while registered, as dialogs do
    int ended = 0;
    container->findWidget("btn_play")->setTouchListener([&](Widget*, TouchPhase phase) {
        // Adds 1 for Ended and 0 for the other phases, so one completed tap leaves exactly 1.
        ended += phase == TouchPhase::Ended;
    });
    runner.tap(c.tapAt);
    runner.runFrame();
    // Comparing with 1 turns the count into a yes or no for the table; where a touch is expected,
    // one delivered twice fails as well.
    EXPECT_EQ(ended == 1, c.buttonGetsIt);
    EXPECT_EQ(other->touches == 1, c.otherGetsIt);
}

// -1280 comes before 0, and 10 after it. In the second case the container is asked first but has
// no widget at that point, so the touch goes on to the layer.
INSTANTIATE_TEST_SUITE_P(
    Widgets, TouchPriorityTest,
    ::testing::Values(
        PriorityCase{"container first, on the button", -1280, 0, {360, 1000}, true, false},
        PriorityCase{"container first, on no widget", -1280, 0, {650, 1250}, false, true},
        PriorityCase{"other layer first, on the button", 10, 0, {360, 1000}, false, true}),
    [](const auto& info) { return std::to_string(info.index); });

struct RoutingCase {
    const char* what;
    // Changes the layout before the touch; left empty when the layout is tested as loaded.
    std::function<void(WidgetContainer*)> prepare;
    Vec2 point;
    const char* receiver;  // widget name, or "behind" for the layer behind the container
};

void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.what;
}

class TouchRoutingTest : public WidgetContainerTest,
                         public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(TouchRoutingTest, TheTopmostWidgetThatTakesTouchesGetsIt) {
    const RoutingCase& c = GetParam();
    // Priority 100 places the layer after the container, so it hears just the touches that no
    // widget claimed.
    CatchAllLayer* behind = addCatchAll(scene, 100);
    if (c.prepare) c.prepare(container_);
    runner.touchDown(c.point);
    runner.runFrame();
    std::string receiver = behind->touches ? "behind" : "";
    // Names are joined without a separator, so a touch that reached two receivers gives a text
    // such as "btn_backbtn_front" and matches no expected name. Only the touch down is sent, which
    // gives a receiver one entry.
    for (const std::string& heard : heard_) receiver += heard.substr(0, heard.find(':'));
    EXPECT_EQ(receiver, c.receiver) << c.what;
}

// A widget that is disabled, invisible or switched off for touch does not block the point: the
// touch falls to the widget below, as from btn_back to btn_front, or to the layer if there is
// none. The last two cases fix the check box's right edge, with x 230 inside and x 231 outside.
INSTANTIATE_TEST_SUITE_P(
    Widgets, TouchRoutingTest,
    ::testing::Values(
        RoutingCase{"a plain button", nullptr, {360, 1000}, "btn_play"},
        RoutingCase{"a disabled button", nullptr, {360, 760}, "behind"},
        RoutingCase{"a button in an invisible panel", nullptr, {360, 700}, "behind"},
        RoutingCase{"the panel shown again",
                    [](WidgetContainer* c) { c->findWidget("hidden_panel")->setVisible(true); },
                    {360, 700},
                    "btn_hidden"},
        RoutingCase{"a button with touch switched off",
                    [](WidgetContainer* c) { c->findWidget("btn_play")->setTouchEnabled(false); },
                    {360, 1000},
                    "behind"},
        RoutingCase{"an invisible button",
                    [](WidgetContainer* c) { c->findWidget("btn_play")->setVisible(false); },
                    {360, 1000},
                    "behind"},
        RoutingCase{"an invisible container",
                    [](WidgetContainer* c) { c->setVisible(false); },
                    {360, 1000},
                    "behind"},
        RoutingCase{"overlapping buttons: the higher z-order, though earlier",
                    nullptr,
                    {360, 500},
                    "btn_back"},
        RoutingCase{"a touch-enabled panel around its buttons", nullptr, {250, 420}, "stack"},
        RoutingCase{"the disabled top button lets the lower one have it",
                    [](WidgetContainer* c) { c->findWidget("btn_back")->setEnabled(false); },
                    {360, 500},
                    "btn_front"},
        RoutingCase{"a picture made touchable", nullptr, {100, 100}, "main_skill1_pic"},
        RoutingCase{"the edge of a check box", nullptr, {230, 330}, "CheckBox_sound"},
        RoutingCase{"just outside it", nullptr, {231, 330}, "behind"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(WidgetContainerTest, AButtonReportsEndedOnlyForAReleaseOnIt) {
    runner.touchDown({360, 1000});
    // The button is 200 by 80 around (360, 1000), so it spans x 260 to 460 and y 960 to 1040;
    // (380, 1010) is still on it, while (360, 1100) further down is not.
    runner.touchMove({380, 1010});
    runner.touchUp({380, 1010});
    runner.runFrame();
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"btn_play:began", "btn_play:moved", "btn_play:ended"}));

    heard_.clear();
    runner.touchDown({360, 1000});
    runner.touchMove({360, 1100});  // slides off the button before lifting
    runner.touchUp({360, 1100});
    runner.runFrame();
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"btn_play:began", "btn_play:moved", "btn_play:cancelled"}));

    // The touch stays with the button it began on, whatever it crosses.
    heard_.clear();
    runner.touchDown({360, 1000});
    // Lifts over btn_nozoom, which has a listener as well and would show up in heard_ if the touch
    // changed hands. No move is sent, so none is reported.
    runner.touchUp({360, 880});
    runner.runFrame();
    EXPECT_EQ(heard_, (std::vector<std::string>{"btn_play:began", "btn_play:cancelled"}));
}

// Remembers the scale at which each picture was last drawn.
class ScaleRecorder : public Renderer {
public:
    // Emptied for each frame, so the list describes the latest frame alone.
    void beginFrame(Color4) override { scales.clear(); }
    void fillRect(const Transform&, Size, Color4) override {}
    void drawPicture(const Transform& world, const std::string& picture, const Rect&, Size,
                     Color4) override {
        // The a component equals the horizontal scale as long as nothing above the picture is
        // rotated.
        scales.push_back({picture, world.a});
    }
    void drawText(const Transform&, const std::string&, const std::string&, float, Size,
                  Color4) override {}
    void endFrame() override {}
    // Kept in drawing order, and one picture may appear several times.
    std::vector<std::pair<std::string, float>> scales;
};

TEST_F(WidgetContainerTest, APressedButtonShowsItsPressedPictureZoomedUnlessSwitchedOff) {
    ScaleRecorder recorder;
    // The director is given the address of a local object, so it must be reset before this
    // function ends.
    Director::shared().setRenderer(&recorder);
    struct Case {
        const char* button;
        Vec2 at;
        std::string pressedPicture;
        float zoom;
    };
    for (const Case& c : {Case{"btn_play", {360, 1000}, "ui/btn_down.png", Button::kPressZoom},
                          Case{"btn_nozoom", {360, 880}, "ui/btn.png", 1.0f}}) {
        runner.touchDown(c.at);
        // The frame is run while the finger is still down, so that the pressed look is what gets
        // recorded.
        runner.runFrame();
        auto* button = container_->find<Button>(c.button);
        EXPECT_TRUE(button->isHighlighted()) << c.button;
        // Stays 0 if the picture is not drawn at all, so a missing picture cannot pass for a scale
        // of 1. With several draws of it, the last one counts.
        float drawnAt = 0;
        for (auto& [picture, scale] : recorder.scales) {
            if (picture == c.pressedPicture) drawnAt = scale;
        }
        EXPECT_FLOAT_EQ(drawnAt, c.zoom) << c.button;
        // The zoom is inside the button: the game's own scale of the button stays its own.
        EXPECT_FLOAT_EQ(button->scale(), 1.0f) << c.button;
        runner.touchUp(c.at);
        runner.runFrame();
        EXPECT_FALSE(button->isHighlighted()) << c.button;
    }
    // The checks in the loop are EXPECTs, which do not return early, so this line is reached even
    // after a failure.
    Director::shared().setRenderer(nullptr);
}

TEST_F(WidgetContainerTest, AListenerMayRemoveItsDialogInTheMiddleOfATouch) {
    container_->retain();  // observed after its removal
    container_->findWidget("btn_play")->setTouchListener([&](Widget*, TouchPhase phase) {
        // Recorded before the removal, because removing the container makes it let go of the press
        // and call this listener again; the other way round, "later" would come first.
        heard_.push_back(phase == TouchPhase::Began ? "began" : "later");
        if (phase == TouchPhase::Began) container_->removeFromParent();
    });
    runner.touchDown({360, 1000});
    runner.touchMove({365, 1000});
    runner.touchUp({365, 1000});
    // The move and the lift are sent after the removal and get two frames to arrive, so a late
    // delivery would add a third entry.
    runner.runFrames(2);
    // Off the stage the container lets go of the press at once; nothing else arrives.
    EXPECT_EQ(heard_, (std::vector<std::string>{"began", "later"}));
    EXPECT_FALSE(container_->findWidget("btn_play")->isPressed());
    // Balances the retain above; container_ must not be used after this.
    container_->release();
}

}  // namespace
}  // namespace engine
