// Loading layout files: what the widgets get from the file, the cache, and refusing bad files.
#include <ostream>
#include <string>

#include "engine/scene/labels.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_parser.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace engine {
namespace {

using LayoutReaderTest = UiTestScene;

TEST_F(LayoutReaderTest, WidgetsTakeWhatTheFileGivesAndTheDefaultsOfTheirKind) {
    WidgetContainer* container = loadTestLayout();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->layoutFileName(), "Test_UI.json");

    auto* play = container->find<Button>("btn_play");
    EXPECT_EQ(play->position(), Vec2(360, 1000));
    EXPECT_EQ(play->anchorPoint(), Vec2(0.5f, 0.5f));          // the default of buttons
    // Its size comes from the picture because the file gives this button none; btn_second below
    // has one in the file and keeps it.
    EXPECT_EQ(play->contentSize(), Size(200, 80));             // its picture's size
    EXPECT_TRUE(play->isTouchEnabled() && play->isEnabled());  // buttons take touches
    EXPECT_TRUE(play->isPressZoomEnabled());
    ASSERT_NE(play->title(), nullptr);
    EXPECT_EQ(play->title()->text(), "Play");
    EXPECT_EQ(play->title()->color(), (Color3{255, 255, 0}));

    auto* root = container->find<Panel>("root");
    EXPECT_EQ(root->anchorPoint(), Vec2(0, 0));  // the default of panels
    EXPECT_FALSE(root->isTouchEnabled());
    EXPECT_FALSE(root->hasBackground());
    auto* stack = container->find<Panel>("stack");
    EXPECT_TRUE(stack->hasBackground());
    EXPECT_EQ(stack->background(), (Color4{0, 0, 0, 128}));

    EXPECT_EQ(container->findWidget("btn_second")->contentSize(),
              Size(100, 50));  // sized in the file
    EXPECT_FALSE(container->findWidget("hidden_panel")->isVisible());
    EXPECT_FALSE(container->findWidget("btn_disabled")->isEnabled());
    EXPECT_EQ(container->findWidget("btn_back")->zOrder(), 5);
    auto* bar = container->find<ProgressBar>("main_progress_bar");
    // The two axes are read apart, so a file that stretches only the width must leave the height
    // at 1.
    EXPECT_EQ(bar->scaleX(), 2);
    EXPECT_EQ(bar->scaleY(), 1);
    EXPECT_EQ(container->findWidget("main_skill1_pic")->tag(), 2067);
}

TEST_F(LayoutReaderTest, EachLoadBuildsItsOwnWidgetsFromTheCachedFile) {
    WidgetContainer* first = loadTestLayout();
    ASSERT_NE(first, nullptr);
    // SetUp purges the reader's cache, so the count starts at zero and this load is its only
    // entry.
    EXPECT_EQ(LayoutReader::shared().cachedCount(), 1u);
    // Moving the first button is the probe: if the loads shared widgets, or if the move reached
    // the cached data, the second button would stand at (0, 0) instead of (360, 1000).
    first->findWidget("btn_play")->setPosition(0, 0);

    WidgetContainer* second = loadTestLayout();
    ASSERT_NE(second, nullptr);
    // The same path loaded twice must still be one entry.
    EXPECT_EQ(LayoutReader::shared().cachedCount(), 1u);
    EXPECT_NE(second->findWidget("btn_play"), first->findWidget("btn_play"));
    EXPECT_EQ(second->findWidget("btn_play")->position(), Vec2(360, 1000));

    // After a purge the containers keep working, animations included.
    LayoutReader::shared().purgeCache();
    EXPECT_EQ(LayoutReader::shared().cachedCount(), 0u);
    EXPECT_TRUE(first->playAnimation("Add"));
    // "Add" brings the scale of "stack" to 1 on frame 30, so the container has to hold its
    // animation data independently of the cache entry that was just purged.
    runner.runFrames(30);
    EXPECT_EQ(first->findWidget("stack")->scale(), 1);
    // With the cache empty, this load has to go back to the file.
    EXPECT_NE(loadTestLayout(), nullptr);
}

// One malformed fixture. The file name also becomes the name of the test, so it must be unique in
// the list.
struct BadFile {
    const char* file;
    const char* complaint;  // part of the log line
};

// GoogleTest finds this by argument-dependent look-up, so it has to stay in the namespace of
// BadFile; otherwise a failure would print the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.file;
}

// WithParamInterface only adds the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the scene fixture.
class BadLayoutTest : public UiTestScene, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadLayoutTest, GivesNoContainerAndSaysWhy) {
    const BadFile& c = GetParam();
    std::string path = std::string("malformed/") + c.file;
    EXPECT_EQ(LayoutReader::shared().load(path), nullptr);
    // The path and the complaint are looked up separately. On a failure the last log line is
    // shown, with a stand-by text for an empty log, where back() would be undefined.
    EXPECT_TRUE(logged("layout " + path + ": ") && logged(c.complaint))
        << "log: " << (log.lines().empty() ? std::string("(nothing)") : log.lines().back());
    EXPECT_EQ(LayoutReader::shared().cachedCount(), 0u);  // nothing half-read is kept
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLayoutTest,
    ::testing::Values(
        BadFile{"missing.json", "no such file"}, BadFile{"empty.json", "not JSON"},
        BadFile{"truncated.json", "not JSON"}, BadFile{"top_level_array.json", "not a JSON object"},
        BadFile{"no_root.json", "\"root\" must be a widget object"},
        BadFile{"unknown_kind.json", "\"window\" is not a widget kind"},
        BadFile{"button_without_picture.json", "widget \"btn_ok\": \"normal\" is missing"},
        BadFile{"tag_not_a_number.json", "\"tag\" must be a whole number"},
        BadFile{"percent_out_of_range.json", "\"percent\" must be a whole number from 0 to 100"},
        BadFile{"children_not_a_list.json", "\"children\" must be an array"},
        BadFile{"colour_out_of_range.json", "\"color\" must be [r, g, b] or [r, g, b, a]"},
        BadFile{"position_of_three.json", "\"position\" must be [x, y]"},
        BadFile{"two_first_characters.json", "\"first\" must be one character"},
        BadFile{"negative_most_width.json", "\"maxWidth\" must be a number of at least 0"},
        BadFile{"nested_too_deep.json", "nested deeper than 32 levels"},
        BadFile{"track_of_unknown_widget.json", "widget \"nobody\": the layout has no widget"},
        BadFile{"frames_going_back.json", "keyframe frames must go up"},
        BadFile{"animation_twice.json", "animation \"Add\" is given twice"},
        BadFile{"keyframe_opacity_out_of_range.json",
                "\"opacity\" must be a whole number from 0 to 255"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the
        // first dot: "no_root.json" becomes "no_root".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

// Builds the text from the innermost panel outwards, wrapping it levels - 1 times, so the root
// counts as level one: 2 gives a root with a single child.
std::string nestedPanels(int levels) {
    std::string text = "{\"kind\": \"panel\"}";
    for (int i = 1; i < levels; ++i) text = "{\"kind\": \"panel\", \"children\": [" + text + "]}";
    return "{\"root\": " + text + "}";
}

// Needs no scene, since it hands text straight to the parser. Each limit is tried at the last
// accepted value and at the first refused one.
TEST(LayoutParserLimits, DepthAndCountsAreBounded) {
    std::string error;
    EXPECT_NE(parseLayout(nestedPanels(LayoutLimits::kMaxDepth), error), nullptr) << error;
    EXPECT_EQ(parseLayout(nestedPanels(LayoutLimits::kMaxDepth + 1), error), nullptr);

    // Makes a flat layout of count panels under one root; the comma goes before each panel but the
    // first.
    auto panels = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + "{\"kind\": \"panel\"}";
        return "{\"root\": {\"kind\": \"panel\", \"children\": [" + list + "]}}";
    };
    // The root counts as a widget too: with a limit of 4096, 4095 children are accepted and 4096
    // children make 4097 widgets, which is refused.
    EXPECT_NE(parseLayout(panels(LayoutLimits::kMaxWidgets - 1), error), nullptr) << error;
    EXPECT_EQ(parseLayout(panels(LayoutLimits::kMaxWidgets), error), nullptr);
    EXPECT_NE(error.find("more than 4096 widgets"), std::string::npos) << error;

    // Deep nesting anywhere in the file is read without recursion, so it cannot exhaust the stack.
    const int deep = 200000;
    // The brackets sit under "note", not "children", so they add no widget levels and the layout
    // is still accepted.
    std::string hidden = "{\"root\": {\"kind\": \"panel\", \"note\": " + std::string(deep, '[') +
                         std::string(deep, ']') + "}}";
    EXPECT_NE(parseLayout(hidden, error), nullptr) << error;
}

}  // namespace
}  // namespace engine
