// bubblesim render --level N [--touch X,Y]... [--frames F] [--data DIR] [--seed S] [--frame WxH]
//                  [--max-seconds T] -o FILE.png: plays the level as play does, with play's JSON
// lines, and draws the frame it stops at to a PNG through the SDL renderer, off-screen.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/command_line.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/frame_picture.h"
#include "tools/bubblesim/game_run.h"
#include "tools/bubblesim/level_command.h"

namespace bubblesim {
namespace {

#ifdef BUBBLE_HAVE_SDL

constexpr int64_t kMaxFrames = 5184000;  // a day of frames

struct RenderFlags {
    std::string output;
    int64_t frames = 0;  // 0: the frame at rest after the touches, as play ends
};

// Takes -o and --frames off `args`, leaving play's flags. False, with `error`, for a missing or
// bad value, a repeated flag or no -o.
bool takeRenderFlags(std::vector<std::string>& args, RenderFlags& flags, std::string& error) {
    std::vector<std::string> rest;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool output = arg == "-o";
        const bool joinedFrames = arg.rfind("--frames=", 0) == 0;
        if (!output && !joinedFrames && arg != "--frames") {
            rest.push_back(arg);
            continue;
        }
        std::string value;
        if (joinedFrames) {
            value = arg.substr(9);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            error = (output ? "-o" : "--frames") + std::string(" needs a value");
            return false;
        }
        if (output) {
            if (!flags.output.empty()) {
                error = "-o is given twice";
                return false;
            }
            if (value.empty()) {
                error = "-o wants a file";
                return false;
            }
            flags.output = value;
            continue;
        }
        if (framesGiven) {
            error = "--frames is given twice";
            return false;
        }
        framesGiven = true;
        if (!engine::ParseInteger(value, flags.frames) || flags.frames < 1 ||
            flags.frames > kMaxFrames) {
            error = "--frames wants a number of frames from 1 to " + std::to_string(kMaxFrames);
            return false;
        }
    }
    if (flags.output.empty()) {
        error = "-o FILE.png is required";
        return false;
    }
    args = rest;
    return true;
}

bool folderOfFileExists(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    std::error_code ignored;
    return folder.empty() || std::filesystem::is_directory(folder, ignored);
}

// Every touch played to rest as play plays it; with `frames`, that many frames after the last
// touch (or the level's start) instead of play's final wait for rest, up to the time limit.
void playToFrame(const Invocation& invocation, LevelPlay& level, const RunOptions& options,
                 int64_t frames) {
    if (!PlayTouches(invocation, RenderCommand(), level, options)) return;
    if (frames == 0) {
        level.settle();
        return;
    }
    FrameRun& run = level.run();
    for (int64_t i = 0; i < frames && !run.outOfTime(); ++i) run.runFrame();
}

int run(const Invocation& invocation) {
    const Command& self = RenderCommand();
    std::vector<std::string> args = invocation.args;
    RenderFlags flags;
    std::string error;
    if (!takeRenderFlags(args, flags, error)) return Complain(invocation, self, error, kUsageError);
    if (!folderOfFileExists(flags.output)) {
        return Complain(invocation, self, "the folder of \"" + flags.output + "\" does not exist",
                        kUsageError);
    }
    int drawn = kOk;
    const Invocation play{args, invocation.out, invocation.err};
    const int status =
        RunLevelCommand(play, self, true, [&](LevelPlay& level, const RunOptions& options) {
            playToFrame(invocation, level, options, flags.frames);
            if (!DrawFrame(options.framePixels, flags.output)) {
                drawn = Complain(invocation, self, "cannot write \"" + flags.output + "\"",
                                 kContentError);
            }
        });
    return status != kOk ? status : drawn;
}

#else

int run(const Invocation& invocation) {
    return Complain(invocation, RenderCommand(),
                    "this bubblesim was built without SDL2, which drawing frames needs; install "
                    "libsdl2-dev, libsdl2-image-dev, libsdl2-ttf-dev and libsdl2-mixer-dev and "
                    "build again",
                    kUsageError);
}

#endif

}  // namespace

const Command& RenderCommand() {
    static const Command command{
        "render",
        "--level N [--touch X,Y]... [--frames F] [--data DIR] [--seed S] "
        "[--frame WxH] [--max-seconds T] [--color-blind on|off] -o FILE.png",
        "plays a level as play does and draws the frame it stops at to "
        "a PNG",
        run};
    return command;
}

}  // namespace bubblesim
