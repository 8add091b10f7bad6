#pragma once
// The JSON lines of a played level, one object per line, keys in this order:
//   {"event":"shot","index":I,"touch":[X,Y],"fired":BOOL,"target":[ROW,COL] or null,
//    "key":KEY or null,"removed":N,"fell":N,"score":N,"shots_left":N,"combo":N,"hash":HEX,
//    "physics":HEX}
//   {"event":"end","result":"won"|"lost"|"playing","score":N,"stars":N,"shots_left":N,
//    "frames":N,"grid":[{"row":R,"col":C,"key":K},...]}

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/base/geometry.h"
#include "game/core/grid.h"
#include "game/hud/scoreboard.h"

namespace game {
class MapLayer;
}

namespace bubblesim {

struct ShotReport {
    int index = 0;
    engine::Vec2 touch;
    bool fired = false;
    bool placed = false;  // target and key are set
    game::RowCol target;
    std::string key;
    int removed = 0;
    int fell = 0;
    game::Scoreboard board;
    std::string hash;     // of the state at rest (state_hash.h)
    std::string physics;  // of the world's bodies at rest
};

void PrintShotLine(std::ostream& out, const ShotReport& shot);
// The grid: every bubble hanging in it, in row-major order.
void PrintEndLine(std::ostream& out, const game::MapLayer& map, const game::Scoreboard& board,
                  int64_t frames);

}  // namespace bubblesim
