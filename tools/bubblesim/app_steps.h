#pragma once
// The steps of `bubblesim app`, as written after --do:
//   tap:NAME      tap the centre of the visible, enabled widget or menu item named NAME on the
//                 top-most screen; it fails when there is none, or it is partly off the screen
//   touch:X,Y     a tap at design points of the screen
//   back          the back key
//   level:N       on the level map: drag its table to level N as a finger would, tap the level
//   shot:X,Y      in a level: a tap in map-layer points once the board is at rest
//   bot           in a level: the bot plays until the level's verdict
//   wait:S        S seconds of frames
//   background, foreground   the application lifecycle

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace bubblesim {

struct AppStep {
    enum class Kind { Tap, Touch, Back, Level, Shot, Bot, Wait, Background, Foreground };
    Kind kind = Kind::Back;
    std::string text;    // as written
    std::string widget;  // tap
    engine::Vec2 point;  // touch, shot
    int level = 0;       // level
    double seconds = 0;  // wait
    // bot, in a replay: the shots the bot took when the run was recorded, played in its stead
    std::optional<std::vector<engine::Vec2>> botShots;
};

// False, with `error`, for a step that is not one of the above.
bool ParseAppStep(const std::string& text, AppStep& step, std::string& error);

}  // namespace bubblesim
