#pragma once
// Builds the two-picture buttons of the level map's rows: the pressed picture is the normal one
// shrunk a little, so a row shows the press without art of its own.

#include <string>

#include "engine/scene/menu.h"

namespace game {

class UIUtil {
public:
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPressedOffset = 0.05f;  // of the pressed picture's size

    // Created on first use; lives for the rest of the process.
    static UIUtil* sharedUIUtil();

    // A menu item showing `normal`, and `pressed` drawn at 92 % of its size, offset by 5 % of it,
    // while the finger holds it; `callback` runs when the item is activated.
    engine::MenuItemPicture* createMenuItemSprite(const std::string& normal,
                                                  const std::string& pressed,
                                                  engine::MenuItemPicture::Callback callback);
    // The same item; the level map builds its open rows with this one and locked rows with the
    // other.
    engine::MenuItemPicture* createMenuItemSpriteBySprite(
        const std::string& normal, const std::string& pressed,
        engine::MenuItemPicture::Callback callback);

private:
    UIUtil() = default;
    static UIUtil* m_uiUtil;
};

}  // namespace game
