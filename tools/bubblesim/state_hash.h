#pragma once
// A fingerprint of the game state at rest, so that a replay can be checked shot by shot: FNV-1a
// 64 (offset basis 0xcbf29ce484222325, prime 0x100000001b3) over this byte string, integers
// little-endian, a text as its u32 byte length and then its bytes:
//   for every cell of the grid in row-major order (rows 0 to 199; columns 0 to 10 in even rows,
//   0 to 9 in odd ones): the catalogue key of the bubble hanging there (an empty text for an
//   empty cell);
//   the score, the shots left and the combo: i32 each;
//   the keys in the launcher, slot 1 (the bubble that fires next) then slot 2 (the one waiting
//   beside it): a text each, empty for an empty slot.
// The physics hash is the same FNV-1a 64 over the physics at rest, which the state cannot see
// until it changes an outcome: for every body of the world, in the world's own order (the
// newest first), its position x and y, its angle, its linear velocity x and y and its angular
// velocity, each a float's bit pattern as a u32.

#include <cstdint>
#include <string>

#include "game/hud/scoreboard.h"

class b2World;

namespace game {
class MapLayer;
}

namespace bubblesim {

std::string CanonicalState(const game::MapLayer& map, const game::Scoreboard& board);
std::string CanonicalPhysics(const b2World& world);
uint64_t Fnv1a64(const std::string& bytes);
// 16 lowercase hex digits.
std::string HexDigits(uint64_t value);

}  // namespace bubblesim
