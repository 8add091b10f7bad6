// bubblesim bot --level N [--data DIR] [--seed S] [--frame WxH] [--max-seconds T]: a simple
// player plays the level until it ends, printing the same JSON lines as play.
#include "tools/bubblesim/bot_aim.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/level_command.h"

namespace bubblesim {
namespace {

int run(const Invocation& invocation) {
    return RunLevelCommand(invocation, BotCommand(), false,
                           [](LevelPlay& level, const RunOptions&) {
                               // A tap that does not fire would be tried again and again at the
                               // same rest.
                               while (level.settle() && level.scoreboard().shotsLeft > 0) {
                                   if (!level.shoot(ChooseBotAim(level.map()).touch).fired) return;
                               }
                           });
}

}  // namespace

const Command& BotCommand() {
    static const Command command{"bot",
                                 "--level N [--data DIR] [--seed S] [--frame WxH] "
                                 "[--max-seconds T] [--record FILE]",
                                 "a simple player plays the level to its end, with play's lines",
                                 run};
    return command;
}

}  // namespace bubblesim
