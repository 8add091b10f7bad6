// bubblesim play --level N [--data DIR] [--seed S] [--frame WxH] [--touch X,Y]...
//                [--max-seconds T]: the level with the given taps, a JSON line per tap and one
// at the end.
#include <ostream>

#include "tools/bubblesim/command.h"
#include "tools/bubblesim/level_command.h"

namespace bubblesim {
namespace {

int run(const Invocation& invocation) {
    const Command& self = PlayCommand();
    return RunLevelCommand(
        invocation, self, true, [&](LevelPlay& level, const RunOptions& options) {
            for (std::size_t i = 0; i < options.touches.size(); ++i) {
                if (!level.settle()) {
                    Complain(invocation, self,
                             std::string(level.ended() ? "the level ended" : "time ran out") +
                                 " before touch " + std::to_string(i) +
                                 "; it and the touches after it were not played",
                             kOk);
                    return;
                }
                level.shoot(options.touches[i]);
            }
            level.settle();
        });
}

}  // namespace

const Command& PlayCommand() {
    static const Command command{"play",
                                 "--level N [--data DIR] [--seed S] [--frame WxH] "
                                 "[--touch X,Y]... [--max-seconds T]",
                                 "plays a level with the given taps: a JSON line per tap and "
                                 "one at the end",
                                 run};
    return command;
}

}  // namespace bubblesim
