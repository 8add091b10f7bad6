#include "game/app/menu_ex.h"

#include <cmath>

namespace game {

bool MenuEx::onTouchBegan(const engine::Touch& touch) {
    touchDown_ = touch.location;
    return engine::Menu::onTouchBegan(touch);
}

void MenuEx::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 moved = touch.location - touchDown_;
    if (std::fabs(moved.x) < kDragDistance && std::fabs(moved.y) < kDragDistance) {
        engine::Menu::onTouchEnded(touch);  // activates the item under the finger
    } else {
        engine::Menu::onTouchCancelled(touch);  // lets go of the item
    }
}

}  // namespace game
