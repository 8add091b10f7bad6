#pragma once
// Readable failure output for cells and points.

#include <ostream>

#include "engine/base/geometry.h"
#include "game/core/grid.h"

namespace engine {
inline void PrintTo(Vec2 p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
}  // namespace engine

namespace game {
inline void PrintTo(RowCol c, std::ostream* os) {
    *os << "(" << c.row << ", " << c.col << ")";
}
}  // namespace game
