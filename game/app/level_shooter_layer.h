#pragma once
// The level map (tag 40): a vertical table with one row per level file, level 1 at the top, that
// opens scrolled to the block of six rows around the level to play; a top bar with the coins, the
// back, coin-shop and free-coins buttons. Tapping an open level makes it the current level and
// starts it: levels above 5 through the gift box, the others through the loading screen.
//
// The root scene creates it and is its delegate: the bar's buttons hand it their tags.
//
// The game's own and misspelt names: docs/GLOSSARY.md.

#include "engine/input/touch.h"
#include "engine/ui/table_view.h"
#include "game/platform/dialog.h"

namespace engine {
class DigitLabelWidget;
class MenuItemPicture;
class Ref;
class Widget;
}  // namespace engine

namespace game {

class UiDelegate;

class LevelShooterLayer : public Dialog,
                          public engine::TableDataSource,
                          public engine::TableDelegate {
public:
    static constexpr const char* kLayoutFile = "UI/Level_UI.ExportJson";
    static constexpr const char* kCoinArmature = "coin";
    static constexpr const char* kCoinMovement = "coin_add";
    static constexpr float kRowWidth = 720;
    static constexpr float kRowHeight = 165;
    static constexpr float kTableHeight = 990;  // six rows on a 9:16 screen
    static constexpr int kRowsPerScreen = 6;
    static constexpr int kFirstGiftLevel = 6;  // from here a gift box comes before the level
    static constexpr int kGiftBoxZOrder = 500;
    static constexpr int kTopBarZOrder = 15;
    static constexpr int kCoinZOrder = 1000;
    static constexpr float kGiftDelay = 0.3f;

    // The coin-pack messages that refresh the coins.
    static constexpr const char* kCoinPackMessages[] = {
        "shop_099_msg", "shop_499_msg", "shop_999_msg", "shop_1999_msg", "shop_4999_msg"};

    static LevelShooterLayer* create();

    bool init();
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }

    void onEnter() override;
    // Ends every observation and empties the layout and picture caches.
    void onExit() override;

    // The coins, and the free-coins button hidden for good when the host offers neither a video
    // nor an offer wall.
    void refreshShow();
    // Without an object (a coin pack credited) the coin animation plays first.
    void refreshShow(engine::Ref* object);

    // A level button.
    void onPlay(engine::MenuItemPicture* sender);
    // Start the current level: the gift box above level 5, otherwise the loading screen.
    void goToMainScene(engine::Ref* object);
    void showGift(float delay);

    void btCalback(engine::Widget* sender, engine::TouchPhase phase);
    void scaleAction(engine::TouchPhase phase, engine::Widget* widget);

    // The table's content offset that shows the block of `rowsPerScreen` rows holding `level`
    // (`levelInBlock` is its place in the block): H - N * h when all rows fit.
    static float calculateTableCellOffsetByCellIdx(float viewHeight, float rowHeight, int rowCount,
                                                   int rowsPerScreen, int level, int levelInBlock);

    // The table: one row per level file.
    engine::Size tableRowSize(engine::TableView* table, int row) override;
    int tableRowCount(engine::TableView* table) override;
    engine::Node* tableRowNode(engine::TableView* table, int row) override;
    void tableScrolled(engine::TableView* /*table*/) override {}

    engine::TableView* getTable() const { return table_; }
    engine::DigitLabelWidget* getCoinsLabel() const { return coinsLabel_; }
    engine::Widget* getFreeCoinsButton() const { return freeCoins_; }

private:
    void buildTable();
    void buildTopBar();

    UiDelegate* delegate_ = nullptr;
    engine::TableView* table_ = nullptr;
    engine::DigitLabelWidget* coinsLabel_ = nullptr;
    engine::Widget* freeCoins_ = nullptr;
    engine::Widget* back_ = nullptr;
    engine::Widget* coins_ = nullptr;
};

}  // namespace game
