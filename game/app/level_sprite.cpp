/*
 * Builds the button for one level of the map and decorates it from the player's progress. init
 * compares the level with the unlock level, makes the matching menu item and wraps it in a menu,
 * then hangs stars and, for an open level, digit labels on it. Progress is read once, while the
 * row is being built, so a later change shows only in a newly created sprite.
 */
#include "game/app/level_sprite.h"

#include <string>
#include <utility>

#include "engine/director/director.h"
#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"
#include "game/app/menu_ex.h"
#include "game/app/ui_util.h"
#include "game/data/ui_config.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr int kStarCount = 3;
constexpr float kStarsX = 0.72f;  // of the item's width
constexpr float kStarsY = 0.54f;  // of its height
constexpr float kStarSpacing = 74;

}  // namespace

LevelSprite* LevelSprite::create(int level, engine::MenuItemPicture::Callback callback) {
    LevelSprite* sprite = engine::make<LevelSprite>();
    return sprite->init(level, std::move(callback)) ? sprite : nullptr;
}

bool LevelSprite::init(int level, engine::MenuItemPicture::Callback callback) {
    level_ = level;
    UserData* user = UserData::sharedUserData();
    // The unlock level itself is open: with it at 12, level 12 can be played and level 13 is
    // locked.
    const bool locked = level > user->GetUnlockLevel();
    UIUtil* util = UIUtil::sharedUIUtil();
    item_ = locked ? util->createMenuItemSprite(kLockedPicture, kLockedPicture, std::move(callback))
                   : util->createMenuItemSpriteBySprite(kOpenPicture, kOpenPicture,
                                                        std::move(callback));

    const engine::Size visible = engine::Director::shared().visibleSize();
    item_->setAnchorPoint({0.5f, 0.5f});
    item_->setPosition(visible.width * 0.5f, 0);
    // The tag is how the callback learns which level was tapped, since it receives only the item.
    item_->setTag(level + kItemTagBase);
    item_->setScale(kItemScale);

    MenuEx* menu = MenuEx::create();
    menu->addChild(item_);
    menu->setTouchPriority(kMenuPriority);
    menu->setPosition(0, 0);
    // The menu spans no area of its own: the item's place is in the row's space.
    menu->setContentSize({0, 0});
    menu->setAnchorPoint({0.5f, 0.5f});
    addChild(menu);

    const engine::Size itemSize = item_->contentSize();
    if (locked) {
        item_->setEnabled(false);
        if (level != UiConfig::getInstance()->levelCount) addStars(item_, itemSize, 0);
        return true;
    }
    const int stars = user->GetLevelStarNum(level);
    const int score = user->GetLevelScore(level);
    // The decorations are children of the pictures, and a node has one parent, so the normal and
    // the pressed picture each get their own set. With only one set, the stars and numbers would
    // vanish in the other state.
    for (engine::Node* picture : {static_cast<engine::Node*>(item_->normalPicture()),
                                  static_cast<engine::Node*>(item_->selectedPicture())}) {
        addStars(picture, itemSize, stars);
        addLabels(picture, itemSize, score);
    }
    return true;
}

void LevelSprite::addStars(engine::Node* onto, engine::Size item, int filled) {
    for (int k = 0; k < kStarCount; ++k) {
        engine::PictureNode* star =
            engine::PictureNode::create(k < filled ? kStarPicture : kEmptyStarPicture);
        // Stars run to the right from 72% of the item's width. For an item 700 wide they stand at
        // x 504, 578 and 652; with 2 filled, the first two are full and the last is empty.
        star->setPosition(item.width * kStarsX + kStarSpacing * k, item.height * kStarsY);
        onto->addChild(star);
    }
}

void LevelSprite::addLabels(engine::Node* onto, engine::Size item, int score) const {
    engine::DigitLabel* number =
        engine::DigitLabel::create(std::to_string(level_), kLevelFont, 35, 54, '0');
    // Anchored at the middle, so a number with more digits grows to both sides and stays centred
    // on its place.
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(item.width * 0.13f, item.height * 0.5f);
    onto->addChild(number);

    engine::DigitLabel* best =
        engine::DigitLabel::create(std::to_string(score), kScoreFont, 27, 42, '0');
    best->setAnchorPoint({0.5f, 0.5f});
    best->setPosition(item.width * 0.43f, item.height * 0.38f);
    onto->addChild(best);
}

}  // namespace game
