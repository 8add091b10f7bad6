#pragma once
// A menu for buttons inside a scrolling table: an item is activated only by a tap, a touch that
// lifts less than 20 points from where it went down on each axis. A longer drag scrolls the
// table and activates nothing, even when it ends over the item it began on.

#include "engine/scene/menu.h"

namespace game {

class MenuEx : public engine::Menu {
public:
    // Points on either axis from which a touch counts as a drag.
    static constexpr float kDragDistance = 20;

    static MenuEx* create() { return engine::make<MenuEx>(); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    engine::Vec2 touchDownLocation() const { return touchDown_; }

private:
    engine::Vec2 touchDown_;
};

}  // namespace game
