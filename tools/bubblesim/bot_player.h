#pragma once
// The bot's three strengths, each choosing the tap for the next shot of a running level.
//
// - normal: the colour matcher of bot_aim.h, as it always played (its runs and replays stay
//   the same).
// - weak: a casual player: the normal bot's aim turned by up to kWeakNoiseDegrees to either
//   side, by a random source of its own seeded from the run's seed (the game's own stays
//   untouched), so a weak run is as repeatable as any other.
// - strong: plays for the goal. It takes the normal bot's best aims to distinct cells and plays
//   each on a copy of the running game (a forked process: the game is deterministic, so the
//   copy's shot is the shot the real game would play), to rest, and keeps the aim whose outcome
//   is worth most: a win above all, then goal items taken (objects uncovered, goal bubbles,
//   cats and gems removed), then bubbles dropped and burst, then fewer left hanging.

#include <cstdint>
#include <random>
#include <string>

#include "engine/base/geometry.h"

namespace bubblesim {

class LevelPlay;

enum class BotStrength { Weak, Normal, Strong };

// "weak", "normal" or "strong"; false for anything else.
bool ParseBotStrength(const std::string& text, BotStrength& strength);
const char* BotStrengthName(BotStrength strength);

class BotPlayer {
public:
    static constexpr double kWeakNoiseDegrees = 3;
    // How many aims the strong bot plays ahead at each shot.
    static constexpr int kStrongCandidates = 12;

    BotPlayer(BotStrength strength, int64_t seed);

    // Where to tap next; the board must be at rest with a bubble ready.
    engine::Vec2 chooseTouch(const LevelPlay& level);

private:
    engine::Vec2 weakTouch(const LevelPlay& level);

    BotStrength strength_;
    std::mt19937_64 noise_;
};

}  // namespace bubblesim
