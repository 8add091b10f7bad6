/*
 * Shows the scrolling list of levels under a top bar and starts the level the player picks. The
 * table asks this layer for its rows, and a tap on a row's LevelSprite comes back through onPlay,
 * which checks the level file, sets UserData's curLevel and calls goToMainScene. That method reads
 * only curLevel, so the level has to be set first; the delayed showGift takes the same way without
 * a tap. The bar's buttons go through scaleAction to the delegate instead. While the layer is
 * entered, coin-pack messages refresh the coins.
 */
#include "game/app/level_shooter_layer.h"

#include <algorithm>
#include <string>

#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/base/log.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "game/app/level_sprite.h"
#include "game/app/load_level_layer.h"
#include "game/app/menu_ex.h"
#include "game/app/screen_pictures.h"
#include "game/data/level_data.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/platform/press_feedback.h"
#include "game/platform/sound_control.h"
#include "game/platform/ui_delegate.h"
#include "game/shop/giftbox.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr float kFreeCoinsScale = 0.8f;
constexpr float kFreeCoinsPressedScale = 0.6f;
constexpr const char* kGiftTimer = "showGift";

}  // namespace

LevelShooterLayer* LevelShooterLayer::create() {
    LevelShooterLayer* map = engine::make<LevelShooterLayer>();
    return map->init() ? map : nullptr;
}

bool LevelShooterLayer::init() {
    LevelMapData::ShareLevelMapData()->initData();
    addChild(CreateScreenBackground(kLevelBackground));
    buildTable();
    buildTopBar();
    // Needs the label and the free-coins button that buildTopBar has just looked up; before it
    // both are null and nothing would be filled in.
    refreshShow();
    if (GlobalData::sharedGlobalData()->getGiftShow()) {
        // Going on to the next level, or replaying one, above level 5 passes through the map.
        scheduleOnce(
            kGiftTimer, [this](float delay) { showGift(delay); }, kGiftDelay);
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setTag(screen_tag::kLevelMap);
    return true;
}

void LevelShooterLayer::buildTable() {
    const engine::Size visible = engine::Director::shared().visibleSize();
    // Six rows on a 9:16 screen, more on taller ones.
    const float stretch = GlobalData::sharedGlobalData()->wideScreen
                              ? 1280 / visible.height
                              : 0.5625f / (visible.width / visible.height);
    // A 720 x 1280 view has a stretch of 1 and a table 990 high. At 720 x 1440 the ratio is 0.5,
    // the stretch 0.5625 / 0.5 = 1.125 and the height 1113.75, which is 6.75 rows.
    const float height = kTableHeight * stretch;
    table_ = engine::TableView::create(this, {visible.width, height});
    table_->setDelegate(this);
    // A touch that stays within this of where it went down is a tap on a row's button, and
    // scrolls nothing; beyond it the table takes the touch over and the button lets go.
    table_->setDragThreshold(MenuEx::kDragDistance);
    table_->setAnchorPoint({0.5f, 0.5f});
    table_->setPosition(VisibleCentre());
    addChild(table_);
    table_->reloadData();

    UserData* user = UserData::sharedUserData();
    // When the current level is 1 the table opens at the unlock level instead: with levels open up
    // to 14 it scrolls to 14. Another current level is used as it is.
    const int level = user->curLevel == 1 ? user->GetUnlockLevel() : user->curLevel;
    table_->setContentOffset({0, calculateTableCellOffsetByCellIdx(
                                     height, kRowHeight, UiConfig::getInstance()->levelCount,
                                     kRowsPerScreen, level, level % kRowsPerScreen)});
}

void LevelShooterLayer::buildTopBar() {
    // Without the layout the map still works as a bare table: the bar's pointers stay null, and
    // the code that uses them tests for that.
    if (!loadLayout(kLayoutFile, "level map")) return;
    // The bar keeps to the top edge of a taller screen.
    CentreLayout(layout_);
    layout_->setPosition(layout_->position().x, SpareHeight(layout_));
    addChild(layout_, kTopBarZOrder);
    struct Named {
        const char* name;
        int tag;
        engine::Widget** member;
    };
    // Each entry ties a widget's name to the tag the delegate will receive and to the member that
    // keeps the pointer. A missing button leaves its member null and does not stop the others from
    // being set up.
    const Named buttons[] = {{"btn_coins", ui_tag::kMapCoins, &coins_},
                             {"btn_back", ui_tag::kMapBack, &back_},
                             {"btn_FreeCoins", ui_tag::kMapFreeCoins, &freeCoins_}};
    for (const Named& named : buttons) {
        engine::Widget* button = layout_->findWidget(named.name);
        *named.member = button;
        if (!button) {
            engine::Log::write("level map: the layout has no button %s", named.name);
            continue;
        }
        button->setTag(named.tag);
        button->setTouchListener(
            [this](engine::Widget* sender, engine::TouchPhase phase) { btCalback(sender, phase); });
    }
    // This is the button's resting size, so scaleAction has to return it to the same value and not
    // to 1.
    if (freeCoins_) freeCoins_->setScale(kFreeCoinsScale);
    coinsLabel_ = layout_->find<engine::DigitLabelWidget>("AtlasLabel_coins");
    if (!coinsLabel_)
        engine::Log::write("level map: the layout has no digit label AtlasLabel_coins");
}

float LevelShooterLayer::calculateTableCellOffsetByCellIdx(float viewHeight, float rowHeight,
                                                           int rowCount, int rowsPerScreen,
                                                           int level, int levelInBlock) {
    const float rowsHeight = rowCount * rowHeight;
    // Rows that do not fill the view are pushed up against its top edge: 4 rows of 165 in a view
    // of 990 give 990 - 660 = 330.
    if (!(rowsHeight > viewHeight)) return viewHeight - rowsHeight;
    // The last levels show the last full block.
    const int levelFiles = UiConfig::getInstance()->getMaxConfigLevel();
    if (level != 1 && level >= levelFiles) level = levelFiles - 5;
    // Offsets count from the bottom of the content, while level 1 is at the top, hence the
    // subtraction from the row count. With 100 rows, level 8 and place 2 in its block, the result
    // is -(100 + 2 - 8 - 6) * 165 = -14520, which puts levels 7 to 12 in a view six rows high.
    return -(rowCount + levelInBlock - level - rowsPerScreen) * rowHeight;
}

engine::Size LevelShooterLayer::tableRowSize(engine::TableView* /*table*/, int /*row*/) {
    return {kRowWidth, kRowHeight};
}

int LevelShooterLayer::tableRowCount(engine::TableView* /*table*/) {
    return UiConfig::getInstance()->getMaxConfigLevel();
}

engine::Node* LevelShooterLayer::tableRowNode(engine::TableView* /*table*/, int row) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::Node* node = engine::Node::create();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize({visible.width, kRowHeight});
    // Rows count from 0 and levels from 1, so row 0 is level 1. The lambda passes the tapped item
    // on, and onPlay finds the level in its tag.
    LevelSprite* button =
        LevelSprite::create(row + 1, [this](engine::MenuItemPicture* item) { onPlay(item); });
    // The button's middle on the row's middle line.
    button->setPosition(0, kRowHeight * 0.5f);
    node->addChild(button);
    return node;
}

void LevelShooterLayer::onEnter() {
    Dialog::onEnter();
    // Registered on entering and removed in onExit, so a layer that has left gets no more messages
    // and a return does not register twice. The callbacks hold a bare this, which makes the
    // removal necessary.
    for (const char* message : kCoinPackMessages) {
        engine::NotificationCenter::shared().addObserver(
            this, message, [this](engine::Ref* object) { refreshShow(object); });
    }
}

void LevelShooterLayer::onExit() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    engine::LayoutReader::shared().purgeCache();
    engine::PictureCache::shared().removeAll();
    engine::PictureCache::shared().removeUnused();
    Dialog::onExit();
}

void LevelShooterLayer::refreshShow() {
    if (coinsLabel_) {
        // A negative balance is shown as 0; the stored gold is not changed.
        coinsLabel_->setText(
            std::to_string(std::max(0, GlobalData::sharedGlobalData()->GetUserGold())));
    }
    // Either source is enough to keep the button. Nothing here makes it visible again, so a later
    // refresh does not bring it back.
    if (freeCoins_ && !OpJni::callIsVideoReady() && !OpJni::hasOffer()) {
        freeCoins_->setVisible(false);
        freeCoins_->setEnabled(false);
    }
}

void LevelShooterLayer::refreshShow(engine::Ref* object) {
    if (!object) {
        if (engine::Armature* coin = engine::Armature::create(kCoinArmature)) {
            const engine::Size visible = engine::Director::shared().visibleSize();
            coin->setPosition(visible.width * 0.5f, visible.height);
            addChild(coin, kCoinZOrder);
            // The animation starts at the middle of the top edge and takes itself off the layer
            // when its movement completes. The handler is set before play so that it is in place
            // for the end of the movement.
            coin->setMovementHandler(
                [](engine::Armature* armature, engine::MovementEvent event, const std::string&) {
                    if (event == engine::MovementEvent::Complete) armature->removeFromParent();
                });
            coin->play(kCoinMovement);
        }
    }
    // Runs with or without an object, and also when the armature could not be created, so the
    // number is brought up to date in each case.
    refreshShow();
}

void LevelShooterLayer::onPlay(engine::MenuItemPicture* sender) {
    // Undoes the offset LevelSprite adds to the tag: 6012 is level 12.
    const int level = sender->tag() - LevelSprite::kItemTagBase;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // A level file that cannot be read would open an empty board: the player stays here.
    if (!LevelData::getInstance()->InitLveleData(level)) {
        engine::Log::write("level map: \"Level/Level_%d.json\" is not a level; staying on the map",
                           level);
        return;
    }
    // Set only after the level file was read, so a failed read leaves the current level as it was.
    UserData::sharedUserData()->curLevel = level;
    goToMainScene(nullptr);
}

void LevelShooterLayer::goToMainScene(engine::Ref* /*object*/) {
    engine::Director& director = engine::Director::shared();
    // Level 5 goes straight to the loading screen and level 6 gets the gift box. With the box the
    // scene is not replaced here, and without a running scene nothing happens.
    if (UserData::sharedUserData()->curLevel >= kFirstGiftLevel) {
        // The gift box sits on the running scene, where the root scene's back key finds it.
        if (engine::Scene* running = director.runningScene()) {
            running->addChild(Giftbox::create(), kGiftBoxZOrder, screen_tag::kGiftBox);
        }
        return;
    }
    director.replaceScene(LoadLevelLayer::scene());
}

void LevelShooterLayer::showGift(float /*delay*/) {
    goToMainScene(nullptr);
}

void LevelShooterLayer::btCalback(engine::Widget* sender, engine::TouchPhase phase) {
    scaleAction(phase, sender);
}

void LevelShooterLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    const bool freeCoins = widget == freeCoins_;
    // The free-coins button moves between 0.8 and 0.6, the others between 1 and kPressedScale. The
    // resting value is passed along so that a release does not enlarge the smaller button.
    const float resting = freeCoins ? kFreeCoinsScale : 1.0f;
    ShowPress(phase, widget, kQuickPressTime, freeCoins ? kFreeCoinsPressedScale : kPressedScale,
              resting);
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    PressScale(widget, resting, kQuickPressTime);
    // The root scene may remove this layer: nothing of it is used after.
    engine::RefPtr<LevelShooterLayer> keep(this);
    // The delegate decides what the tag means and whether the layer goes. Without one, a released
    // button simply closes the map.
    if (delegate_) {
        delegate_->removeThisNode(widget->tag(), this);
    } else {
        removeFromParent();
    }
}

}  // namespace game
