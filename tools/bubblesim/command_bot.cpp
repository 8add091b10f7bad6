// bubblesim bot --level N [--strength weak|normal|strong] [--data DIR] [--seed S] [--frame WxH]
// [--max-seconds T]: the bot plays the level until it ends, printing the same JSON lines as play.
#include "tools/bubblesim/bot_player.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/level_command.h"

namespace bubblesim {
namespace {

int run(const Invocation& invocation) {
    std::vector<std::string> rest;
    std::string strengthName, error;
    BotStrength strength = BotStrength::Normal;
    if (!TakeSingleFlag(invocation.args, "--strength", rest, strengthName, error) ||
        (!strengthName.empty() && !ParseBotStrength(strengthName, strength))) {
        if (error.empty()) error = "--strength wants weak, normal or strong";
        return Complain(invocation, BotCommand(), error, kUsageError);
    }
    const Invocation withoutStrength{rest, invocation.out, invocation.err};
    return RunLevelCommand(withoutStrength, BotCommand(), false,
                           [strength](LevelPlay& level, const RunOptions& options) {
                               BotPlayer player(strength, options.seed);
                               // A tap that does not fire would be tried again and again at the
                               // same rest.
                               while (level.settle() && level.scoreboard().shotsLeft > 0) {
                                   if (!level.shoot(player.chooseTouch(level)).fired) return;
                               }
                           });
}

}  // namespace

const Command& BotCommand() {
    static const Command command{"bot",
                                 "--level N [--strength weak|normal|strong] [--data DIR] "
                                 "[--seed S] [--frame WxH] [--max-seconds T] [--record FILE]",
                                 "the bot plays the level to its end, with play's lines: normal "
                                 "matches colours, weak aims loosely, strong plays ahead for the "
                                 "goal",
                                 run};
    return command;
}

}  // namespace bubblesim
