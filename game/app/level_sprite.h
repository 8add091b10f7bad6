#pragma once
// One row of the level map: the button of one level. An open level shows its number, its best
// score and its stars (on both the normal and the pressed picture); a locked level shows the
// lock with three empty stars (none for the last configured level) and does not react.
//
// The button sits in a MenuEx, so it reacts to taps only and a drag scrolls the table; the
// menu's late touch priority (20) lets the table see the same touches first.

#include <functional>

#include "engine/scene/menu.h"
#include "engine/scene/node.h"

namespace game {

class LevelSprite : public engine::Node {
public:
    static constexpr const char* kLockedPicture = "UI/UI/level/level_lock.png";
    static constexpr const char* kOpenPicture = "UI/UI/level/level_unlock.png";
    static constexpr const char* kStarPicture = "UI/UI/level/level_star1.png";
    static constexpr const char* kEmptyStarPicture = "UI/UI/level/level_star2.png";
    static constexpr const char* kLevelFont = "UI/UI/font/font_game_level.png";
    static constexpr const char* kScoreFont = "UI/UI/font/font_score.png";
    static constexpr int kItemTagBase = 6000;  // the item's tag is the level plus this
    static constexpr int kMenuPriority = 20;
    static constexpr float kItemScale = 0.9f;

    // `callback` runs with the item when an open level is tapped.
    static LevelSprite* create(int level, engine::MenuItemPicture::Callback callback);

    bool init(int level, engine::MenuItemPicture::Callback callback);

    engine::MenuItemPicture* getItem() const { return item_; }

private:
    // Three stars, the first `filled` full, on the picture (or the item).
    static void addStars(engine::Node* onto, engine::Size item, int filled);
    void addLabels(engine::Node* onto, engine::Size item, int score) const;

    int level_ = 0;
    engine::MenuItemPicture* item_ = nullptr;
};

}  // namespace game
