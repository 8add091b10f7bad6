/*
 * Turns a bot strength into the tap for the next shot. All three strengths begin with
 * ChooseBotAim: the normal one taps there, the weak one turns that aim by a random angle, and the
 * strong one keeps it as the fallback while BestByLookAhead compares candidate aims. Only the weak
 * path draws from noise_, once a call, so the same seed and the same sequence of calls give the
 * same turns.
 */
#include "tools/bubblesim/bot_player.h"

#include <algorithm>

#include "engine/base/portable_math.h"
#include "game/core/map_layer.h"
#include "tools/bubblesim/bot_aim.h"
#include "tools/bubblesim/bot_lookahead.h"
#include "tools/bubblesim/level_play.h"

namespace bubblesim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLowestAngle = 16, kHighestAngle = 164;  // the launcher refuses flatter taps
constexpr float kTouchDistance = 400;

}  // namespace

// Compares with BotStrengthName, so each name is spelled in one place. The match is
// case-sensitive, and `strength` keeps its value when nothing matches.
bool ParseBotStrength(const std::string& text, BotStrength& strength) {
    for (BotStrength s : {BotStrength::Weak, BotStrength::Normal, BotStrength::Strong}) {
        if (text == BotStrengthName(s)) {
            strength = s;
            return true;
        }
    }
    return false;
}

const char* BotStrengthName(BotStrength strength) {
    switch (strength) {
        case BotStrength::Weak:
            return "weak";
        case BotStrength::Strong:
            return "strong";
        case BotStrength::Normal:
            break;
    }
    return "normal";
}

// The seed is multiplied as unsigned, so negative or large seeds wrap around with a defined
// result; seed 0 starts the generator at 1.
BotPlayer::BotPlayer(BotStrength strength, int64_t seed)
    : strength_(strength), noise_(static_cast<uint64_t>(seed) * 0x9e3779b97f4a7c15ull + 1) {}

engine::Vec2 BotPlayer::chooseTouch(const LevelPlay& level) {
    switch (strength_) {
        case BotStrength::Weak:
            return weakTouch(level);
        case BotStrength::Strong: {
            const engine::Vec2 plain = ChooseBotAim(level.map()).touch;
            return BestByLookAhead(level, CandidateBotAims(level.map(), kStrongCandidates), plain);
        }
        case BotStrength::Normal:
            break;
    }
    return ChooseBotAim(level.map()).touch;
}

engine::Vec2 BotPlayer::weakTouch(const LevelPlay& level) {
    const engine::Vec2 from = level.map().getReadyPos(game::ReadySlot::Firing);
    const engine::Vec2 along = ChooseBotAim(level.map()).touch - from;
    // The generator's draws are fixed by the standard, its distributions are not: the draw is
    // taken to [-1, 1) by hand, the same on every platform.
    const double unit = static_cast<double>(noise_() >> 11) / static_cast<double>(1ull << 52) - 1;
    // Clamped after the turn, since the noise can push a steep enough aim past the limits: 163
    // degrees with unit 0.5 becomes 164.5 and is cut to 164. A refused tap would end the bot's
    // run.
    const double degrees = std::clamp(
        engine::portableAtan2(static_cast<double>(along.y), static_cast<double>(along.x)) * 180 /
                kPi +
            unit * kWeakNoiseDegrees,
        kLowestAngle, kHighestAngle);
    const double radians = degrees * kPi / 180;
    return from + engine::Vec2(static_cast<float>(engine::portableCos(radians)),
                               static_cast<float>(engine::portableSin(radians))) *
                      kTouchDistance;
}

}  // namespace bubblesim
