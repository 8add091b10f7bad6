// What each kind of widget does with a touch or a value: check boxes, sliders, progress bars,
// labels.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/labels.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

class WidgetKindsTest : public UiTestScene {
protected:
    void SetUp() override {
        UiTestScene::SetUp();
        container_ = loadTestLayout();
        ASSERT_NE(container_, nullptr);
    }
    WidgetContainer* container_ = nullptr;
};

TEST_F(WidgetKindsTest, ACheckBoxTogglesOnEachTapOnIt) {
    auto* box = container_->find<CheckBox>("CheckBox_sound");
    std::vector<bool> told;
    bool selectedWhenEnded = false;
    box->setSelectionListener([&](CheckBox*, bool selected) { told.push_back(selected); });
    box->setTouchListener([&](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended) selectedWhenEnded = box->isSelected();
    });
    ASSERT_FALSE(box->isSelected());

    runner.tap({200, 300});
    runner.runFrame();
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(selectedWhenEnded);  // the touch listener already sees the new state

    runner.tap({200, 300});
    runner.runFrame();
    EXPECT_FALSE(box->isSelected());

    // A touch that lifts off the box changes nothing.
    runner.touchDown({200, 300});
    runner.touchUp({400, 400});
    runner.runFrame();
    EXPECT_FALSE(box->isSelected());

    // Set from code: shown, but nobody is told.
    box->setSelected(true);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // A disabled box takes no tap.
    box->setEnabled(false);
    runner.tap({200, 300});
    runner.runFrame();
    EXPECT_TRUE(box->isSelected());
}

TEST_F(WidgetKindsTest, ASliderTakesThePercentageUnderTheFinger) {
    // The slider's bar runs from x 360 to 560 (200 points, centred on 460) at y 300.
    auto* slider = container_->find<Slider>("set_music_slider");
    ASSERT_EQ(slider->percent(), 85);
    std::vector<int> told;
    slider->setPercentListener([&](Slider*, int percent) { told.push_back(percent); });

    struct Case {
        float x;
        int percent;
    };
    for (Case c : {Case{360, 0}, Case{560, 100}, Case{460, 50}, Case{462, 51}, Case{460.8f, 50},
                   Case{362, 1}, Case{558, 99}}) {
        runner.tap({c.x, 300});
        runner.runFrame();
        EXPECT_EQ(slider->percent(), c.percent) << "tap at x " << c.x;
    }
    EXPECT_EQ(told, (std::vector<int>{0, 100, 50, 51, 50, 1, 99}));

    // A drag keeps following the finger past either end, clamped; a tap where it already is
    // tells nobody.
    told.clear();
    runner.touchDown({460, 300});
    runner.touchMove({700, 380});
    runner.touchMove({100, 200});
    runner.touchUp({100, 200});
    runner.touchDown({360, 300});
    runner.touchUp({360, 300});
    runner.runFrame();
    EXPECT_EQ(told, (std::vector<int>{50, 100, 0}));
    EXPECT_EQ(slider->percent(), 0);
}

TEST_F(WidgetKindsTest, PercentagesSetFromCodeStayWithinZeroToHundred) {
    auto* bar = container_->find<ProgressBar>("main_progress_bar");
    auto* slider = container_->find<Slider>("set_music_slider");
    EXPECT_EQ(bar->percent(), 30);
    struct Case {
        int asked, shown;
    };
    for (Case c : {Case{-5, 0}, Case{0, 0}, Case{64, 64}, Case{100, 100}, Case{250, 100}}) {
        bar->setPercent(c.asked);
        slider->setPercent(c.asked);
        EXPECT_EQ(bar->percent(), c.shown) << c.asked;
        EXPECT_EQ(slider->percent(), c.shown) << c.asked;
    }
}

TEST_F(WidgetKindsTest, LabelsResizeWithTheirText) {
    auto* score = container_->find<DigitLabelWidget>("main_score");
    score->setText("12345");
    EXPECT_EQ(score->contentSize(), Size(100, 30));  // five glyphs of 20 x 30
    // Still centred where the layout put it.
    EXPECT_EQ(score->convertToWorldSpace({50, 15}), Vec2(360, 1200));

    auto* text = container_->find<TextLabelWidget>("item_text");
    EXPECT_EQ(text->textColor(), (Color3{10, 20, 30}));
    Size before = text->contentSize();
    text->setFontSize(48);
    EXPECT_FLOAT_EQ(text->fontSize(), 48);
    EXPECT_FLOAT_EQ(text->contentSize().width, before.width * 2);
    EXPECT_EQ(text->textColor(), (Color3{10, 20, 30}));
    EXPECT_EQ(text->text(), "Hello");
    // A new font keeps the text, its size and colour.
    text->setFont("fonts/other.ttf");
    EXPECT_EQ(text->font(), "fonts/other.ttf");
    EXPECT_FLOAT_EQ(text->fontSize(), 48);
    EXPECT_EQ(text->textColor(), (Color3{10, 20, 30}));
    EXPECT_EQ(text->text(), "Hello");
}

TEST_F(WidgetKindsTest, ATextLabelKeepsWithinItsMostWidth) {
    // 20-point text is estimated 12 points a character and 24 a line; the layout allows 300.
    auto* notice = container_->find<TextLabelWidget>("notice_text");
    EXPECT_FLOAT_EQ(notice->maxWidth(), 300);
    struct Case {
        std::string text;
        std::string lines;  // what the label shows
        float width;        // of the widget and of the box the text is drawn into
    };
    for (const Case& c : {
             Case{"Short", "Short", 60},
             Case{std::string(25, 'x'), std::string(25, 'x'), 300},
             Case{std::string(40, 'x'), std::string(40, 'x'), 300},  // one word: drawn smaller
             Case{"Clear the bubbles over the diamonds", "Clear the bubbles over\nthe diamonds",
                  22 * 12},
             Case{"Two  spaces\nand a break", "Two spaces\nand a break", 11 * 12},
             Case{"tiny " + std::string(30, 'w') + " end",
                  "tiny\n" + std::string(30, 'w') + "\nend", 300},
         }) {
        notice->setText(c.text);
        EXPECT_EQ(notice->text(), c.text);
        EXPECT_EQ(notice->label()->text(), c.lines);
        const float height = 24.0f * (1 + std::count(c.lines.begin(), c.lines.end(), '\n'));
        EXPECT_FLOAT_EQ(notice->contentSize().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(notice->label()->contentSize().width, c.width) << c.text;
        EXPECT_FLOAT_EQ(notice->contentSize().height, height) << c.text;
        // Still centred where the layout put it.
        EXPECT_EQ(notice->convertToWorldSpace({c.width / 2, height / 2}), Vec2(360, 1100))
            << c.text;
    }
    notice->setText(std::string(40, 'x'));
    // The limit outlives a new size or font, and can be lifted.
    notice->setFontSize(40);
    EXPECT_FLOAT_EQ(notice->contentSize().width, 300);
    notice->setFont("fonts/other.ttf");
    EXPECT_FLOAT_EQ(notice->contentSize().width, 300);
    notice->setMaxWidth(0);
    EXPECT_FLOAT_EQ(notice->contentSize().width, 40 * 0.6f * 40);
    // Without "maxWidth" in the layout there is no limit.
    EXPECT_FLOAT_EQ(container_->find<TextLabelWidget>("item_text")->maxWidth(), 0);
}

}  // namespace
}  // namespace engine
