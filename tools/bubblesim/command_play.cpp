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
    return RunLevelCommand(invocation, self, true,
                           [&](LevelPlay& level, const RunOptions& options) {
                               if (!PlayTouches(invocation, self, level, options)) return;
                               level.settle();
                           });
}

}  // namespace

const Command& PlayCommand() {
    static const Command command{"play",
                                 "--level N [--data DIR] [--seed S] [--frame WxH] "
                                 "[--touch X,Y]... [--max-seconds T] [--record FILE]",
                                 "plays a level with the given taps: a JSON line per tap and "
                                 "one at the end",
                                 run};
    return command;
}

}  // namespace bubblesim
