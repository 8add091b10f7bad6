// bubblesim app [--data DIR] [--seed S] [--frame WxH] [--max-seconds T] [--do STEP]...
//               [-o FILE.png]: the whole application from its launch, headless, performing the
// steps in order (tools/bubblesim/app_steps.h). A JSON line whenever the top-most screen
// changes, one after each step, one at the end; with -o the last frame drawn to a PNG.
#include <sys/stat.h>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/command_line.h"
#include "engine/input/key_dispatcher.h"
#include "game/state/user_data.h"
#include "tools/bubblesim/app_level_choice.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/app_screens.h"
#include "tools/bubblesim/app_steps.h"
#include "tools/bubblesim/bot_aim.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/frame_picture.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/level_play.h"
#include "tools/bubblesim/settings_folder.h"

namespace bubblesim {
namespace {

constexpr int kStepFailed = 3;

struct AppOptions {
    RunOptions run;
    std::vector<AppStep> steps;
    std::string picture;  // -o: the last frame drawn here
};

bool parse(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
    const std::set<std::string> known = {"--data",        "--seed", "--frame",
                                         "--max-seconds", "--do",   "-o"};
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
        if (!given.insert(flag).second) {
            error = flag + " is given twice";
            return false;
        }
        if (flag == "-o") {
            options.picture = value;
            if (!value.empty()) continue;
            error = "-o wants a file";
            return false;
        }
        if (!ReadRunFlag(flag, value, options.run, error)) return false;
    }
    return true;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Plays the running level step by step; made anew for every level the run enters.
class LevelSteps {
public:
    LevelSteps(AppRun& run, std::ostream& out) : run_(run), out_(out) {}

    LevelPlay* level() {
        game::GameshooterScene* now = run_.game();
        if (!now || !run_.map()) return nullptr;
        if (now != game_) {
            game_ = now;
            play_ = std::make_unique<LevelPlay>(run_, out_);
        }
        return play_.get();
    }

private:
    AppRun& run_;
    std::ostream& out_;
    game::GameshooterScene* game_ = nullptr;
    std::unique_ptr<LevelPlay> play_;
};

bool perform(const AppStep& step, AppRun& run, LevelSteps& levels) {
    using Kind = AppStep::Kind;
    engine::HeadlessRunner& runner = run.runner();
    switch (step.kind) {
        case Kind::Tap: {
            engine::Node* target = FindTappable(step.widget);
            if (!target) return false;
            runner.tap(CentreOf(*target));
            run.runFrame();
            return true;
        }
        case Kind::Touch:
            runner.tap(step.point);
            run.runFrame();
            return true;
        case Kind::Back:
            runner.press(engine::Key::Back);
            run.runFrame();
            return true;
        case Kind::Level:
            return ChooseLevelOnMap(run, step.level);
        case Kind::Shot: {
            LevelPlay* level = levels.level();
            if (!level || !level->settle()) return false;
            return level->shoot(step.point).fired;
        }
        case Kind::Bot: {
            LevelPlay* level = levels.level();
            if (!level) return false;
            while (level->settle() && level->scoreboard().shotsLeft > 0) {
                if (!level->shoot(ChooseBotAim(level->map()).touch).fired) break;
            }
            // The verdict comes once the last shot has come to rest.
            while (!level->ended() && !run.outOfTime()) run.runFrame();
            return level->ended();
        }
        case Kind::Wait: {
            const int64_t frames = std::llround(step.seconds / engine::HeadlessRunner::kFrameTime);
            for (int64_t i = 0; i < frames && !run.outOfTime(); ++i) run.runFrame();
            return !run.outOfTime();
        }
        case Kind::Background:
            engine::HeadlessRunner::toBackground();
            return true;
        case Kind::Foreground:
            engine::HeadlessRunner::toForeground();
            return true;
    }
    return false;
}

void printStep(std::ostream& out, std::size_t index, const AppStep& step, bool ok) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("step");
        json.Key("index");
        json.Uint64(index);
        json.Key("do");
        json.String(step.text.c_str());
        json.Key("ok");
        json.Bool(ok);
        json.Key("screen");
        json.String(TopScreen().c_str());
    });
}

void printEnd(std::ostream& out, const AppRun& run) {
    game::UserData* user = game::UserData::sharedUserData();
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("end");
        json.Key("screen");
        json.String(TopScreen().c_str());
        json.Key("frames");
        json.Int64(run.frames());
        json.Key("coins");
        json.Int(user->GetUserGold());
        json.Key("unlocked");
        json.Int(user->GetUnlockLevel());
    });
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
    AppRun app(options.run, settings.path(), invocation.out);
    if (!app.launched()) {
        return Complain(invocation, self, "the application could not start", kContentError);
    }
    LevelSteps levels(app, invocation.out);
    int status = kOk;
    for (std::size_t i = 0; i < options.steps.size(); ++i) {
        const bool ok = app.settle() && perform(options.steps[i], app, levels);
        printStep(invocation.out, i, options.steps[i], ok);
        if (!ok) {
            status = kStepFailed;
            break;
        }
    }
    if (status == kOk) app.settle();
    printEnd(invocation.out, app);
    if (!options.picture.empty() && !DrawFrame(options.run.framePixels, options.picture)) {
        return Complain(invocation, self, "cannot write \"" + options.picture + "\"",
                        kContentError);
    }
    return status;
}

}  // namespace

const Command& AppCommand() {
    static const Command command{"app",
                                 "[--data DIR] [--seed S] [--frame WxH] [--max-seconds T] "
                                 "[--do STEP]... [-o FILE.png]",
                                 "runs the whole application from its launch, performing the "
                                 "steps: a JSON line per screen change and per step",
                                 run};
    return command;
}

}  // namespace bubblesim
