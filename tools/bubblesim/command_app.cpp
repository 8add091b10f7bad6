// bubblesim app [--data DIR] [--seed S] [--frame WxH] [--max-seconds T] [--do STEP]...
//               [-o FILE.png] [--record FILE] [--host java|none] [--host-prop KEY=VALUE]...:
// the whole application from its launch, headless, performing the steps in order
// (tools/bubblesim/app_steps.h). A JSON line whenever the top-most screen changes, one after
// each step, one at the end; with -o the last frame drawn to a PNG, with --record the run's
// replay written to FILE.
#include <sys/stat.h>
#include <set>
#include <vector>

#include "engine/base/command_line.h"
#include "host/host_options.h"
#include "host/java_host.h"
#include "tools/bubblesim/app_play.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/app_steps.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/frame_picture.h"
#include "tools/bubblesim/replay_file.h"
#include "tools/bubblesim/settings_folder.h"

namespace bubblesim {
namespace {

struct AppOptions {
    RunOptions run;
    std::vector<AppStep> steps;
    std::string picture;     // -o: the last frame drawn here
    std::string record;      // --record: the replay written here
    host::HostOptions host;  // none unless --host java
};

bool parse(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    const std::set<std::string> known = {"--data",   "--seed",       "--frame", "--max-seconds",
                                         "--do",     "-o",           "--host",  "--host-prop",
                                         "--record", "--color-blind"};
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag, value;
        if (!engine::TakeFlag(args, i, known, flag, value, error)) return false;
        if (flag == "--do") {
            AppStep step;
            if (!ParseAppStep(value, step, error)) return false;
            options.steps.push_back(step);
            continue;
        }
        if (flag == "--host-prop") {
            if (!host::ReadHostFlag(flag, value, options.host, error)) return false;
            continue;
        }
        if (!given.insert(flag).second) {
            error = flag + " is given twice";
            return false;
        }
        if (flag == "-o" || flag == "--record") {
            (flag == "-o" ? options.picture : options.record) = value;
            if (!value.empty()) continue;
            error = flag + " wants a file";
            return false;
        }
        if (host::IsHostFlag(flag)) {
            if (!host::ReadHostFlag(flag, value, options.host, error)) return false;
            continue;
        }
        if (!ReadRunFlag(flag, value, options.run, error)) return false;
    }
    // A replay starts from a first start, and the Java host answers in real time.
    if (!options.record.empty() && !options.run.dataFolder.empty()) {
        error = "--record plays from a first start: no --data";
        return false;
    }
    if (!options.record.empty() && options.host.kind == host::HostOptions::Kind::Java) {
        error = "--record cannot follow the Java host's real time: no --host java";
        return false;
    }
    return true;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int run(const Invocation& invocation) {
    const Command& self = AppCommand();
    AppOptions options;
    std::string error;
    if (!parse(invocation.args, options, error)) {
        return Complain(invocation, self, error, kUsageError);
    }
    if (!options.picture.empty() && !CanDrawFrames()) {
        return Complain(invocation, self, "this bubblesim was built without SDL2: no -o",
                        kUsageError);
    }
    if (!options.run.dataFolder.empty() && !isFolder(options.run.dataFolder)) {
        return Complain(invocation, self,
                        "settings folder \"" + options.run.dataFolder + "\" does not exist",
                        kUsageError);
    }
    SettingsFolder settings(options.run.dataFolder);
    if (settings.path().empty()) {
        return Complain(invocation, self, "cannot make a temporary settings folder", kContentError);
    }
    // Before the launch, which already calls the host; stopped before the game goes.
    host::JavaHost java;
    bool usesJava = false;
    if (!host::StartHost(options.host, false, java, usesJava, error)) {
        return Complain(invocation, self, "the Java host did not start: " + error, kContentError);
    }
    AppRun app(options.run, settings.path(), invocation.out);
    app.keepRealTime(usesJava);
    if (!app.launched()) {
        return Complain(invocation, self, "the application could not start", kContentError);
    }
    const AppPlayed played =
        PlayAppSteps(app, options.steps, invocation.out, [](const ShotReport&) { return true; });
    java.stop();
    if (!options.record.empty() &&
        !WriteReplay(options.record, RecordAppReplay(options.run, played))) {
        return Complain(invocation, self, "cannot write \"" + options.record + "\"", kContentError);
    }
    if (!options.picture.empty() && !DrawFrame(options.run.framePixels, options.picture)) {
        return Complain(invocation, self, "cannot write \"" + options.picture + "\"",
                        kContentError);
    }
    return played.allDone ? kOk : kStepFailed;
}

}  // namespace

const Command& AppCommand() {
    static const Command command{"app",
                                 "[--data DIR] [--seed S] [--frame WxH] [--max-seconds T] "
                                 "[--do STEP]... [-o FILE.png] [--record FILE] [--host java|none] "
                                 "[--host-prop KEY=VALUE]... [--color-blind on|off]",
                                 "runs the whole application from its launch, performing the "
                                 "steps: a JSON line per screen change and per step",
                                 run};
    return command;
}

}  // namespace bubblesim
