// Every screen on every shape of today's phones and tablets, the whole application running on the
// shipped content: every button and label of the title, the map, a level's HUD and each dialog
// lies wholly inside the visible area, the map's bar and the HUD's panels keep to their edges,
// and nothing of the HUD covers a cell of the rows the field shows (those below the aim guide's
// cut-off).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "engine/scene/labels.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/partial_picture.h"
#include "engine/ui/table_view.h"
#include "engine/ui/widget_container.h"
#include "game/app/level_shooter_layer.h"
#include "game/app/main_scene.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/core/world_tags.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_dialogs.h"
#include "game/platform/host_callbacks.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/giftbox.h"
#include "game/shop/shop_game.h"
#include "game/state/global_data.h"
#include "support/shipped_screen_render.h"
#include "support/temp_content.h"
#include "tools/bubblesim/app_level_choice.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/app_screens.h"

namespace bubblesim {
namespace {

// What a player reads or taps.
bool isButtonOrLabel(const engine::Node* node) {
    return dynamic_cast<const engine::Button*>(node) ||
           dynamic_cast<const engine::CheckBox*>(node) ||
           dynamic_cast<const engine::DigitLabelWidget*>(node) ||
           dynamic_cast<const engine::TextLabelWidget*>(node) ||
           dynamic_cast<const engine::DigitLabel*>(node) ||
           dynamic_cast<const engine::TextLabel*>(node) ||
           dynamic_cast<const engine::MenuItemPicture*>(node);
}

// Every shown node under `node`, `node` first; a table's rows scroll beyond its view by design,
// so a table is visited but not its rows.
void visitShown(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    if (!node->isVisible()) return;
    visit(node);
    if (dynamic_cast<engine::TableView*>(node)) return;
    for (engine::Node* child : node->children()) visitShown(child, visit);
}

std::string describe(const engine::Rect& r) {
    std::ostringstream text;
    text << "x " << r.minX() << " to " << r.maxX() << ", y " << r.minY() << " to " << r.maxY();
    return text.str();
}

// The part two rectangles share, more than a sliver.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSliver = 0.5f;
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > kSliver &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > kSliver;
}

class ScreenShapes : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        formerRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        RunOptions options;
        options.framePixels = GetParam();
        app_ = std::make_unique<AppRun>(options, data_.path(), screens_);
        ASSERT_TRUE(app_->launched());
    }
    void TearDown() override {
        app_.reset();
        engine::FileAccess::shared().setContentRoot(formerRoot_);
    }

    void settle(const std::string& screen) {
        ASSERT_TRUE(app_->settle()) << screen;
        EXPECT_EQ(TopScreen(), screen);
    }

    // Every button and label of what the running scene shows lies inside the visible area.
    void expectAllInside(const std::string& screen) {
        SCOPED_TRACE(screen);
        int checked = 0;
        visitShown(engine::Director::shared().runningScene(), [&](engine::Node* node) {
            if (!isButtonOrLabel(node) && !dynamic_cast<engine::TableView*>(node)) return;
            ++checked;
            EXPECT_TRUE(WhollyVisible(*node))
                << "\"" << node->name() << "\" at " << describe(WorldRect(*node));
        });
        EXPECT_GT(checked, 0);
    }

    // What belongs to an edge of the screen keeps to it: the named picture reaches the visible
    // area's top (or bottom) edge.
    static void expectAtEdge(const std::string& name, bool top) {
        engine::Node* found = nullptr;
        visitShown(engine::Director::shared().runningScene(), [&](engine::Node* node) {
            if (node->name() == name) found = node;
        });
        ASSERT_NE(found, nullptr) << name;
        const engine::Rect rect = WorldRect(*found);
        const float visibleHeight = engine::Director::shared().visibleSize().height;
        EXPECT_NEAR(top ? rect.maxY() : rect.minY(), top ? visibleHeight : 0, 1) << name;
    }

    game::MainScene* root() const {
        return dynamic_cast<game::MainScene*>(
            engine::Director::shared().runningScene()->childByTag(game::screen_tag::kMainScene));
    }

    // A dialog over the map opened by the root scene's router, looked at, and closed the same way.
    void rootDialog(int openTag, const std::string& screen, int closeTag) {
        root()->removeThisNode(openTag, root()->levelMap());
        settle(screen);
        expectAllInside(screen);
        root()->removeThisNode(closeTag, TopScreenShown().node);
        settle("map");
    }

    // A node added over the running scene, looked at and taken away.
    void overScene(engine::Node* node, int zOrder, int tag, const std::string& screen) {
        ASSERT_NE(node, nullptr) << screen;
        engine::Director::shared().runningScene()->addChild(node, zOrder, tag);
        settle(screen);
        expectAllInside(screen);
        node->removeFromParent();
    }

    // The field's shown rows: the cells of every grid bubble below the aim guide's cut-off, in
    // world points, none covered by a widget of the HUD's layout or by the background laid
    // above the field.
    void expectNoHudOverTheField() {
        game::MapLayer* map = app_->map();
        ASSERT_NE(map, nullptr);
        engine::Node* hud = map->parent();
        std::vector<engine::Rect> covers;
        for (engine::Node* child : hud->children()) {
            if (dynamic_cast<engine::PartialPicture*>(child)) {
                auto* cover = static_cast<engine::PartialPicture*>(child);
                engine::Rect rect = WorldRect(*cover);
                rect.origin.y = rect.maxY() - rect.size.height * cover->topFraction();
                rect.size.height *= cover->topFraction();
                covers.push_back(rect);
            }
            if (!dynamic_cast<engine::WidgetContainer*>(child)) continue;
            visitShown(child, [&](engine::Node* node) {
                auto* widget = dynamic_cast<engine::Widget*>(node);
                if (widget && !dynamic_cast<engine::Panel*>(widget)) {
                    covers.push_back(WorldRect(*widget));
                }
            });
        }
        ASSERT_FALSE(covers.empty());
        const float cutOff = map->guideTopLimit();
        int cells = 0;
        for (const game::Bubble* bubble : map->grid().bubbleList()) {
            const engine::Vec2 inField =
                map->getPosByRowAndCol(bubble->getRowIndex(), bubble->getColumnIndex());
            if (inField.y > cutOff || inField.y < 0) continue;
            ++cells;
            const engine::Vec2 centre = map->convertToWorldSpace(inField);
            const auto radius = static_cast<float>(game::kBubbleRadius);
            const engine::Rect cell(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
            for (const engine::Rect& cover : covers) {
                EXPECT_FALSE(overlap(cell, cover))
                    << "cell " << bubble->getRowIndex() << ", " << bubble->getColumnIndex()
                    << " at " << describe(cell) << " under " << describe(cover);
            }
        }
        EXPECT_GT(cells, 0);
    }

    std::unique_ptr<AppRun> app_;

private:
    std::string formerRoot_;
    testing_support::TempFolder data_;
    std::ostringstream screens_;
};

TEST_P(ScreenShapes, EveryScreenAndDialogStaysInsideAndTheHudOffTheField) {
    settle("title");
    expectAllInside("title");

    std::string why;
    engine::Node* play = FindTappable("btn_play", why);
    ASSERT_NE(play, nullptr) << why;
    app_->runner().tap(CentreOf(*play));
    app_->runFrame();
    settle("map");
    expectAllInside("map");
    expectAtEdge("level_top_bar", true);
    rootDialog(game::ui_tag::kMapCoins, "shop", game::ui_tag::kShopClosed);
    rootDialog(game::ui_tag::kMapFreeCoins, "free-coins", game::ui_tag::kFreeCoinsClosed);
    rootDialog(game::ui_tag::kSettings, "settings", game::ui_tag::kSettingsClosed);
    root()->addVideoLoadFailLayer();
    settle("video-fail");
    expectAllInside("video-fail");
    root()->removeThisNode(game::ui_tag::kVideoFailClosed, TopScreenShown().node);
    overScene(game::Giftbox::create(), 500, game::screen_tag::kGiftBox, "gift");
    game::HostCallbacks::coinsReward(100);
    settle("coins-reward");
    expectAllInside("coins-reward");
    TopScreenShown().node->removeFromParent();

    ASSERT_TRUE(ChooseLevelOnMap(*app_, 1));
    settle("tutorial");
    expectAllInside("level");
    expectAtEdge("main_goal", true);
    expectAtEdge("main_bottom_bar", false);
    expectNoHudOverTheField();

    auto* hud = dynamic_cast<game::GameshooterLayer*>(app_->map()->parent());
    ASSERT_NE(hud, nullptr);
    game::GlobalData::sharedGlobalData()->setBuySkillType(0);
    const struct {
        game::HudDialog dialog;
        const char* screen;
    } dialogs[] = {{game::HudDialog::Pause, "pause"},
                   {game::HudDialog::SkillPurchase, "buy"},
                   {game::HudDialog::ExtraBubblesOffer, "offer"},
                   {game::HudDialog::RatingPrompt, "rating"},
                   {game::HudDialog::Result, "result"}};
    for (const auto& d : dialogs) {
        engine::Node* dialog = game::addHudDialog(d.dialog, hud);
        ASSERT_NE(dialog, nullptr) << d.screen;
        dialog->setZOrder(game::GameshooterLayer::kZGuide + 1);  // over the tutorial
        settle(d.screen);
        expectAllInside(d.screen);
        dialog->removeFromParent();
        hud->setPauseLayer(nullptr);
    }
    engine::Node* shop = game::ShopGame::create();
    ASSERT_NE(shop, nullptr);
    hud->addChild(shop, game::GameshooterLayer::kZGuide + 1, game::GameshooterLayer::kTagShop);
    settle("shop");
    expectAllInside("shop over a level");
    shop->removeFromParent();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{1080, 1920},
                                           engine::Size{720, 1440}, engine::Size{1080, 2340},
                                           engine::Size{1080, 2400}, engine::Size{1440, 3200},
                                           engine::Size{800, 1280}, engine::Size{1200, 1920},
                                           engine::Size{768, 1024}, engine::Size{1536, 2048},
                                           engine::Size{640, 960}),
                         testing_support::FrameTestName);

}  // namespace
}  // namespace bubblesim
