// The shipped screens outside a level and the dialogs, read the way their screens read them:
// every layout loads and holds the widgets its screen looks up, of the kind the screen uses them
// as; it plays the animations the screen plays and rests as its entry animation leaves it; it
// fits the design frame; and every picture, glyph sheet and armature the screens name is found.
#include <gtest/gtest.h>

#include "tests/game/data/shipped_tables.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_data.h"
#include "engine/armature/armature_store.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_parser.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture_widget.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget_container.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "support/headless_scene.h"
#include "support/log_capture.h"

namespace game {
namespace {

using engine::PictureCache;
using engine::Size;
using engine::Widget;
using engine::WidgetContainer;

enum class Kind { Group, Button, Picture, CheckBox, Slider, DigitLabel, TextLabel };

bool isKind(const Widget* widget, Kind kind) {
    switch (kind) {
        case Kind::Group:  // anything that holds and places others
            return widget != nullptr;
        case Kind::Button:
            return dynamic_cast<const engine::Button*>(widget);
        case Kind::Picture:
            return dynamic_cast<const engine::PictureWidget*>(widget);
        case Kind::CheckBox:
            return dynamic_cast<const engine::CheckBox*>(widget);
        case Kind::Slider:
            return dynamic_cast<const engine::Slider*>(widget);
        case Kind::DigitLabel:
            return dynamic_cast<const engine::DigitLabelWidget*>(widget);
        case Kind::TextLabel:
            return dynamic_cast<const engine::TextLabelWidget*>(widget);
    }
    return false;
}

struct Wanted {
    const char* name;
    Kind kind;
};

struct Screen {
    const char* file;
    std::vector<Wanted> widgets;          // looked up by the screen's code
    std::vector<const char*> animations;  // played by it
    bool modal;  // the root keeps taps beside the card from the screen beneath
};

const Kind B = Kind::Button, P = Kind::Picture, C = Kind::CheckBox, S = Kind::Slider,
           D = Kind::DigitLabel, T = Kind::TextLabel, G = Kind::Group;

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"UI/Main_UI.ExportJson",
         {{"btn_play", B},
          {"btn_like", B},
          {"btn_share", B},
          {"CheckBox_sound", C},
          {"CheckBox_music", C}},
         {},
         false},
        {"UI/Level_UI.ExportJson",
         {{"btn_back", B}, {"btn_coins", B}, {"btn_FreeCoins", B}, {"AtlasLabel_coins", D}},
         {},
         false},
        {"UI/Win_UI.ExportJson",
         {{"win_panel", G},
          {"Panel_btn_continue", G},
          {"btn_continue", B},
          {"btn_menu", B},
          {"win_1star", P},
          {"win_2star", P},
          {"win_3star", P},
          {"win_1star_2", G},
          {"win_2star_2", G},
          {"win_3star_2", G},
          {"Panel_star", G},
          {"AtlasLabel_score", D},
          {"AtlasLabel_level", D}},
         {"Add", "star", "on", "Remove"},
         true},
        {"UI/Lose_UI.ExportJson",
         {{"lose_panel", G},
          {"Panel_btn_restart", G},
          {"btn_restart", B},
          {"btn_menu", B},
          {"AtlasLabel_score", D},
          {"AtlasLabel_level", D}},
         {"Add", "Remove"},
         true},
        {"UI/Paused_UI.ExportJson",
         {{"paused_panel", G},
          {"Panel_btn_menu", G},
          {"btn_menu", B},
          {"btn_restart", B},
          {"btn_resume", B},
          {"CheckBox_sound", C},
          {"CheckBox_music", C}},
         {"Add", "Remove"},
         true},
        {"UI/SettingUi_1.json",
         {{"set_close_bt", B}, {"set_music_slider", S}, {"set_sound_slider", S}},
         {"Add", "Remove"},
         true},
        {"UI/Rate_UI.ExportJson",
         {{"btn_rate", B}, {"btn_close", B}, {"rate", G}, {"reborn", G}},
         {},
         true},
        {"UI/Buy_UI.ExportJson",
         {{"Panel_buy", G},
          {"buy_btn_close", B},
          {"btn_buy_0.99", B},
          {"btn_buy_4.99", B},
          {"btn_buy_9.99", B},
          {"btn_buy_19.99", B},
          {"btn_buy_49.99", B}},
         {"Add", "Remove", "on"},
         true},
        {"UI/Item_UI.ExportJson",
         {{"item_btn_close", B},
          {"btn_buy_1", B},
          {"btn_buy_3", B},
          {"btn_buy_9", B},
          {"btn_coins", B},
          {"item_a", P},
          {"item_b", P},
          {"item_c", P},
          {"AtlasLabel_1", D},
          {"AtlasLabel_3", D},
          {"AtlasLabel_9", D},
          {"AtlasLabel_coins", D},
          {"item_text", T}},
         {"Add", "Remove"},
         true},
        {"UI/Reborn_UI.ExportJson",
         {{"btn_free", B},
          {"reborn_btn_buy", B},
          {"btn_close", B},
          {"btn_coins", B},
          {"AtlasLabel_coins", D}},
         {},
         true},
        {"UI/FreeCoins_UI.ExportJson",
         {{"btn_free", B}, {"btn_offer", B}, {"btn_close", B}},
         {"Add", "Remove"},
         true},
        {"UI/VideoLoadUI_1.json", {}, {"Add", "Remove"}, true},
        {"UI/VideoLoadFailUI_1.json", {{"close_btn", B}}, {"Add", "Remove"}, true},
        // The gift box's own layer takes the touches, and its box must get them.
        {"UI/Play_UI.ExportJson",
         {{"btn_close", B}, {"btn_ADplay", B}, {"AtlasLabel_level", D}, {"play_panel", G}},
         {},
         false},
    };
    return all;
}

struct Pose {
    float x, y, scaleX, scaleY, rotation;
    int opacity;
    bool visible;
};

Pose poseOf(const Widget* w) {
    return {w->position().x, w->position().y, w->scaleX(),   w->scaleY(),
            w->rotation(),   w->opacity(),    w->isVisible()};
}

bool samePose(const Pose& a, const Pose& b) {
    auto near = [](float p, float q) { return std::fabs(p - q) < 1e-3f; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.scaleX, b.scaleX) &&
           near(a.scaleY, b.scaleY) && near(a.rotation, b.rotation) && a.opacity == b.opacity &&
           a.visible == b.visible;
}

void collect(const engine::Node* node, std::vector<const Widget*>& out) {
    for (const engine::Node* child : node->children()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child)) out.push_back(widget);
        collect(child, out);
    }
}

bool shown(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool inside(const Box& o) const {
        return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
    }
};

Box around(float x, float y, float width, float height) {
    return {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
}

// What a widget's content covers in the design frame.
Box worldBox(const Widget* widget) {
    const Size size = widget->contentSize();
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (engine::Vec2 corner :
         {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
          engine::Vec2(size.width, size.height)}) {
        engine::Vec2 at = widget->convertToWorldSpace(corner);
        box = {std::min(box.left, at.x), std::min(box.bottom, at.y), std::max(box.right, at.x),
               std::max(box.top, at.y)};
    }
    return box;
}

// Every picture a widget plan names, its children's too.
void picturesOf(const engine::WidgetPlan& plan, std::set<std::string>& out) {
    for (const std::string* path :
         {&plan.picture, &plan.normal, &plan.pressed, &plan.box, &plan.mark, &plan.bar,
          &plan.progress, &plan.thumb, &plan.sheet}) {
        if (!path->empty()) out.insert(*path);
    }
    for (const engine::WidgetPlan& child : plan.children) picturesOf(child, out);
}

void sheetsOf(const engine::WidgetPlan& plan, std::vector<const engine::WidgetPlan*>& out) {
    if (plan.kind == engine::WidgetKind::DigitLabel) out.push_back(&plan);
    for (const engine::WidgetPlan& child : plan.children) sheetsOf(child, out);
}

class ShippedScreens : public testing_support::HeadlessScene {
protected:
    static void SetUpTestSuite() {
        oldRoot_ = files().contentRoot();
        oldSearchPaths_ = files().searchPaths();
        files().setContentRoot(BUBBLE_CONTENT);
        files().setSearchPaths({});
        ReadTables();
    }
    static void TearDownTestSuite() {
        ForgetTables();
        files().setContentRoot(oldRoot_);
        files().setSearchPaths(oldSearchPaths_);
    }
    void SetUp() override {
        HeadlessScene::SetUp();
        forget();
    }
    void TearDown() override {
        forget();
        HeadlessScene::TearDown();
    }
    static void forget() {
        engine::LayoutReader::shared().purgeCache();
        engine::ArmatureStore::shared().removeAll();
        PictureCache::shared().removeAll();
    }

    static engine::FileAccess& files() { return engine::FileAccess::shared(); }

    WidgetContainer* load(const char* file) {
        WidgetContainer* layout = engine::LayoutReader::shared().load(file);
        if (layout) scene->addChild(layout);
        return layout;
    }

    // Plays the animation to its end; false when it never ends.
    bool playToEnd(WidgetContainer* layout, const char* animation) {
        bool ended = false;
        if (!layout->playAnimation(animation, [&ended] { ended = true; })) return false;
        for (int frame = 0; !ended && frame < 36001; ++frame) runner.runFrame();
        return ended;
    }

    static std::optional<engine::PictureInfo> picture(const std::string& path) {
        return PictureCache::shared().find(path);
    }

    static std::string oldRoot_;
    static std::vector<std::string> oldSearchPaths_;
};
std::string ShippedScreens::oldRoot_;
std::vector<std::string> ShippedScreens::oldSearchPaths_;

TEST_F(ShippedScreens, EveryLayoutHoldsTheWidgetsItsScreenLooksUp) {
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.file);
        engine::LogCapture log;
        WidgetContainer* layout = load(screen.file);
        ASSERT_NE(layout, nullptr);
        for (const Wanted& wanted : screen.widgets) {
            Widget* widget = layout->findWidget(wanted.name);
            EXPECT_TRUE(isKind(widget, wanted.kind)) << wanted.name;
        }
        Widget* root = layout->rootWidget();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->contentSize(), Size(720, 1280));
        EXPECT_EQ(root->isTouchEnabled(), screen.modal);
        for (const char* animation : screen.animations) {
            EXPECT_TRUE(layout->playAnimation(animation)) << animation;
            layout->stopAnimation(animation);
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        layout->removeFromParent();
    }
}

TEST_F(ShippedScreens, ScreensFindWhatTheyReachIntoWhereTheyLookForIt) {
    // The shop takes its pack panel from the root's own children.
    WidgetContainer* shop = load("UI/Buy_UI.ExportJson");
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(dynamic_cast<engine::Panel*>(shop->rootWidget()->childByName("Panel_buy")), nullptr);
    EXPECT_TRUE(shop->find<engine::Panel>("Panel_buy")->hasBackground());

    // Buttons rest at the scale their screens give back after a touch.
    struct Resting {
        const char* file;
        const char* button;
        float scale;
    };
    for (const Resting& r : {Resting{"UI/Level_UI.ExportJson", "btn_FreeCoins", 0.8f},
                             Resting{"UI/Reborn_UI.ExportJson", "btn_free", 0.75f},
                             Resting{"UI/Reborn_UI.ExportJson", "reborn_btn_buy", 1},
                             Resting{"UI/Main_UI.ExportJson", "btn_play", 1}}) {
        WidgetContainer* layout = load(r.file);
        ASSERT_NE(layout, nullptr) << r.file;
        EXPECT_FLOAT_EQ(layout->findWidget(r.button)->scaleX(), r.scale) << r.button;
    }
    // The offer's video button shows only when the host has a video ready.
    EXPECT_FALSE(load("UI/Reborn_UI.ExportJson")->findWidget("btn_free")->isVisible());

    // The gift box opens in a strip a third of the panel's height: the panel has one.
    EXPECT_GT(load("UI/Play_UI.ExportJson")->findWidget("play_panel")->contentSize().height, 0);

    // The result's star lights are placed by the anchors' offsets from the panel's place and
    // the star panel's height: the panel and the star panel place their children about their
    // own positions, and the anchors lie where the lit stars do.
    WidgetContainer* win = load("UI/Win_UI.ExportJson");
    ASSERT_NE(win, nullptr);
    const Widget* panel = win->findWidget("win_panel");
    const Widget* stars = win->findWidget("Panel_star");
    for (const char* n : {"1", "2", "3"}) {
        const Widget* anchor = win->findWidget(std::string("win_") + n + "star_2");
        const Widget* lit = win->findWidget(std::string("win_") + n + "star");
        engine::Vec2 expected(panel->position().x + anchor->position().x,
                              panel->position().y + stars->position().y + anchor->position().y);
        engine::Vec2 centre =
            lit->convertToWorldSpace({lit->contentSize().width / 2, lit->contentSize().height / 2});
        EXPECT_NEAR(centre.x, expected.x, 0.01) << n;
        EXPECT_NEAR(centre.y, expected.y, 0.01) << n;
    }
}

TEST_F(ShippedScreens, LayoutsRestAsTheirEntryLeavesThemAndComeBackAfterTheirExit) {
    // A dialog shows its resting layout until "Add" has played and after it; one hidden by
    // "Remove" shows again with "Add".
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.file);
        WidgetContainer* layout = load(screen.file);
        ASSERT_NE(layout, nullptr);
        std::vector<const Widget*> widgets;
        collect(layout, widgets);
        std::vector<Pose> rest;
        for (const Widget* w : widgets) rest.push_back(poseOf(w));
        for (const char* animation : screen.animations) {
            const std::string name = animation;
            if (name == "Add" || name == "Remove") continue;
            // The others end where the layout rests too: after "star" every earned star shows.
            ASSERT_TRUE(playToEnd(layout, animation)) << animation;
        }
        const bool entered =
            std::count(screen.animations.begin(), screen.animations.end(), std::string("Add")) > 0;
        if (entered) {
            ASSERT_TRUE(playToEnd(layout, "Add"));
            ASSERT_TRUE(playToEnd(layout, "Remove"));
            ASSERT_TRUE(playToEnd(layout, "Add"));
        }
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            EXPECT_TRUE(samePose(poseOf(widgets[i]), rest[i])) << widgets[i]->name();
        }
        layout->removeFromParent();
    }
}

TEST_F(ShippedScreens, EverythingShownLiesInsideTheDesignFrame) {
    const Box frame{0, 0, 720, 1280};
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.file);
        WidgetContainer* layout = load(screen.file);
        ASSERT_NE(layout, nullptr);
        std::vector<const Widget*> widgets;
        collect(layout, widgets);
        for (const Widget* w : widgets) {
            if (!shown(w)) continue;
            Box box = worldBox(w);
            // A band across the whole frame, made wide for wider screens, is cut off nowhere.
            if (box.left <= frame.left && box.right >= frame.right) {
                box.left = frame.left;
                box.right = frame.right;
            }
            EXPECT_TRUE(box.inside(frame)) << w->name() << " (" << box.left << ", " << box.bottom
                                           << ") to (" << box.right << ", " << box.top << ")";
        }
        layout->removeFromParent();
    }
}

TEST_F(ShippedScreens, EveryPictureAndGlyphSheetOfTheLayoutsIsFound) {
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.file);
        std::string text, error;
        ASSERT_TRUE(files().readAll(screen.file, text));
        auto document = engine::parseLayout(text, error);
        ASSERT_TRUE(document) << error;
        std::set<std::string> paths;
        picturesOf(document->root, paths);
        for (const std::string& path : paths) EXPECT_TRUE(picture(path)) << path;
        // Every digit label shows whole numbers: its sheet holds 0 to 9 at the glyph's height.
        std::vector<const engine::WidgetPlan*> labels;
        sheetsOf(document->root, labels);
        for (const engine::WidgetPlan* label : labels) {
            auto sheet = picture(label->sheet);
            if (!sheet) continue;
            EXPECT_EQ(label->firstCharacter, '0') << label->name;
            EXPECT_GE(sheet->size.width, 10.0f * label->glyphWidth) << label->name;
            EXPECT_EQ(sheet->size.height, label->glyphHeight) << label->name;
        }
    }
}

TEST_F(ShippedScreens, PicturesAndGlyphSheetsTheScreensNameAreFound) {
    for (const char* path :
         {"UI/UI/bg/bg_level.jpg", "UI/UI/bg/bg_main.jpg", "UI/UI/level/loading.png",
          "UI/UI/level/load_imge.png", "UI/UI/level/level_lock.png", "UI/UI/level/level_unlock.png",
          "UI/UI/level/level_star1.png", "UI/UI/level/level_star2.png",
          "UI/coins_reward/coins_reward_bottom.png", "UI/coins_reward/coins.png",
          "UI/UI/ADplay/1.png", "UI/UI/ADplay/3.png", "UI/UI/ADplay/5.png"}) {
        EXPECT_TRUE(picture(path)) << path;
    }
    struct Sheet {
        const char* path;
        int glyphWidth, glyphHeight;
        std::string shown;  // the characters the screen writes with it, from "0"
    };
    for (const Sheet& s : {Sheet{"UI/UI/font/font_game_level.png", 35, 54, "0123456789"},
                           Sheet{"UI/UI/font/font_score.png", 27, 42, "0123456789"},
                           Sheet{"UI/coins_reward/coins_font.png", 34, 38, "0123456789:"}}) {
        auto sheet = picture(s.path);
        ASSERT_TRUE(sheet) << s.path;
        const int highest = *std::max_element(s.shown.begin(), s.shown.end()) - '0';
        EXPECT_GE(sheet->size.width, float(s.glyphWidth * (highest + 1))) << s.path;
        EXPECT_EQ(sheet->size.height, s.glyphHeight) << s.path;
    }
    // The skill dialog loads each offer's picture.
    for (const SKILLITEMS& skill : UiConfig::getInstance()->skillitems) {
        for (const SKILLIT& offer : skill.param)
            EXPECT_TRUE(picture(offer.picpath)) << offer.picpath;
    }
}

TEST_F(ShippedScreens, EveryMapPageHasItsOwnBackground) {
    std::set<int> pages;
    for (const UserLevelData& row : LevelMapData::ShareLevelMapData()->GetUserLevelData()) {
        pages.insert(row.page);
    }
    ASSERT_FALSE(pages.empty());
    const UiConfig& config = *UiConfig::getInstance();
    std::set<std::string> backgrounds;
    for (int page : pages) {
        SCOPED_TRACE(page);
        // Its own entry, not the last one that stands in for a page without any.
        const auto own = std::find_if(config.scrollviewbg.begin(), config.scrollviewbg.end(),
                                      [page](const SCROLLVIEWBG& bg) { return bg.page == page; });
        ASSERT_NE(own, config.scrollviewbg.end());
        EXPECT_TRUE(picture(own->bgpath)) << own->bgpath;
        EXPECT_TRUE(backgrounds.insert(own->bgpath).second) << "shared with another page";
    }
    for (int stars = 0; stars <= 3; ++stars) {
        EXPECT_TRUE(picture(config.getScrollMenuPic(stars))) << stars;
    }
}

TEST_F(ShippedScreens, ALevelRowHasRoomForItsNumberScoreAndStars) {
    // The row button places its parts by fractions of its picture: the level number (up to
    // three digits of 35 x 54) at 0.13 of the width, the best score (up to six digits of
    // 27 x 42) at 0.43 and 0.38 of the height, three stars from 0.72 of the width, 74 apart.
    for (const char* row : {"UI/UI/level/level_unlock.png", "UI/UI/level/level_lock.png"}) {
        SCOPED_TRACE(row);
        auto cell = picture(row);
        ASSERT_TRUE(cell);
        auto star = picture("UI/UI/level/level_star1.png");
        ASSERT_TRUE(star);
        const float w = cell->size.width, h = cell->size.height;
        std::vector<Box> parts = {around(w * 0.13f, h * 0.5f, 3 * 35, 54),
                                  around(w * 0.43f, h * 0.38f, 6 * 27, 42)};
        for (int k = 0; k < 3; ++k) {
            parts.push_back(
                around(w * 0.72f + 74 * k, h * 0.54f, star->size.width, star->size.height));
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(parts[i].inside({0, 0, w, h})) << "part " << i;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(parts[i].overlaps(parts[j])) << "parts " << i << " and " << j;
            }
        }
        // The row is 720 x 165 and shows the button at 0.9.
        EXPECT_LE(w * 0.9f, 720);
        EXPECT_LE(h * 0.9f, 165);
    }
    // The loading screens' spinner turns 70 points above the middle of the words, clear of
    // them even standing on a corner.
    auto words = picture("UI/UI/level/loading.png");
    auto spinner = picture("UI/UI/level/load_imge.png");
    ASSERT_TRUE(words && spinner);
    const float reach = std::hypot(spinner->size.width, spinner->size.height) / 2;
    EXPECT_LE(words->size.height / 2 + reach, 70);
}

TEST_F(ShippedScreens, ArmaturesOfTheScreensHaveTheMovementsTheyPlay) {
    struct Use {
        const char* file;
        const char* armature;
        std::vector<const char*> movements;
    };
    engine::LogCapture log;
    for (const Use& use :
         {Use{"UI/GoalPic/win_star/win_star.ExportJson", "win_star", {"star_Light"}},
          Use{"UI/load/load.ExportJson", "load", {"add"}},
          Use{"UI/UI/ADplay/gift/libaohe1.ExportJson",
              "libaohe1",
              {"libaohe_Static", "Lizi", "Shuaxin"}},
          Use{"coin/coin.ExportJson", "coin", {"coin_add"}}}) {
        SCOPED_TRACE(use.armature);
        ASSERT_TRUE(engine::ArmatureStore::shared().addFile(use.file));
        engine::Armature* armature = engine::Armature::create(use.armature);
        ASSERT_NE(armature, nullptr);
        for (const char* movement : use.movements) {
            EXPECT_TRUE(armature->hasMovement(movement)) << movement;
        }
    }
    // The star light is left where it played: it must end out of sight, and end at all.
    const engine::MovementData* light =
        engine::ArmatureStore::shared().find("win_star")->findMovement("star_Light");
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->loop);
    EXPECT_GT(light->duration, 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace game
