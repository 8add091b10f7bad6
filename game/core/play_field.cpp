/*
 * Works out the room left around the fixed field: 960 points of width put the origin 120 across,
 * and less than 720 puts it at 0.
 */
#include "game/core/play_field.h"

#include <algorithm>

#include "engine/director/director.h"

namespace game {

engine::Vec2 PlayFieldOrigin() {
    const float spare = engine::Director::shared().visibleSize().width - kPlayFieldWidth;
    return {std::max(spare, 0.0f) / 2, 0};
}

float SpareHeightAboveField() {
    return std::max(engine::Director::shared().visibleSize().height - kPlayFieldHeight, 0.0f);
}

}  // namespace game
