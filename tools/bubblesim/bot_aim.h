#pragma once
// The bot's aim: where to tap so that the ready bubble does the most good.
//
// For candidate angles from 16 to 164 degrees above the horizontal it traces the shot's path
// from ready slot 1, turning at the side walls where the shot's centre does (18 points from
// each), and asks the aim guide's own free-point test (FreePointIndex) where the path first
// comes too near a hanging bubble, or reaches the ceiling. The cell the shot would take is the
// empty cell nearest to that point, as the contact rules choose it.
//
// Aims that join two or more hanging bubbles of the ready bubble's key (a group of three that
// clears) come first, by the bubbles removed plus those that would fall; then aims that touch one
// bubble of that key; otherwise the aim that reaches the largest group of any key. Of equal aims
// the one nearest to straight up wins.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/core/grid.h"

namespace game {
class MapLayer;
}

namespace bubblesim {

struct BotAim {
    engine::Vec2 touch;  // in map-layer points
    game::RowCol cell;   // where the shot should settle; (-1, -1) when no angle reaches a cell
};

BotAim ChooseBotAim(const game::MapLayer& map);

// The aims of the sweep that reach distinct cells, best first by the order above (of one cell,
// the angle nearest to straight up), at most `most` of them: what a stronger player weighs.
std::vector<BotAim> CandidateBotAims(const game::MapLayer& map, std::size_t most);

}  // namespace bubblesim
