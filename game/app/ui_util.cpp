/*
 * Makes two-picture menu items through one shared instance, restyling only the pressed picture
 * each new item holds.
 */
#include "game/app/ui_util.h"

#include <utility>

#include "engine/scene/picture_node.h"

namespace game {

UIUtil* UIUtil::m_uiUtil = nullptr;

UIUtil* UIUtil::sharedUIUtil() {
    if (!m_uiUtil) m_uiUtil = new UIUtil();
    return m_uiUtil;
}

engine::MenuItemPicture* UIUtil::createMenuItemSprite(const std::string& normal,
                                                      const std::string& pressed,
                                                      engine::MenuItemPicture::Callback callback) {
    engine::MenuItemPicture* item =
        engine::MenuItemPicture::create(normal, pressed, std::move(callback));
    engine::PictureNode* picture = item->selectedPicture();
    const engine::Size size = picture->contentSize();
    picture->setScale(kPressedScale);
    // The offset is a fraction of the size read before scaling: a 200 by 100 picture is drawn at
    // 184 by 92 and moved by 10 and 5 points.
    picture->setPosition(size.width * kPressedOffset, size.height * kPressedOffset);
    return item;
}

engine::MenuItemPicture* UIUtil::createMenuItemSpriteBySprite(
    const std::string& normal, const std::string& pressed,
    engine::MenuItemPicture::Callback callback) {
    // Forwards unchanged, so a change to the pressed look reaches both kinds of rows.
    return createMenuItemSprite(normal, pressed, std::move(callback));
}

}  // namespace game
