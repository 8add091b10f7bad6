#pragma once
// Touches in design points, y up. Only id 0 matters to the game; other ids are delivered alike.

#include "engine/base/geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;       // now
    Vec2 startLocation;  // where it began
    Vec2 previousLocation;
};

// Implemented by whatever takes touches (layers, menus, widgets).
class TouchHandler {
public:
    virtual ~TouchHandler() = default;
    // Return true to claim the touch: only claimers get its moved, ended and cancelled.
    virtual bool onTouchBegan(const Touch& touch) = 0;
    virtual void onTouchMoved(const Touch& touch) {}
    virtual void onTouchEnded(const Touch& touch) {}
    virtual void onTouchCancelled(const Touch& touch) {}
};

}  // namespace engine
