// bubblesim replay FILE: plays a recorded run again (replay_file.h) with the lines of play, or
// of app for a run of the whole application, and checks every shot's hashes (the state's and the
// physics') against the recorded ones; exit 5 at the first shot that differs.
#include <ostream>

#include "tools/bubblesim/app_play.h"
#include "tools/bubblesim/app_run.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/json_number.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/level_command.h"
#include "tools/bubblesim/replay_file.h"
#include "tools/bubblesim/settings_folder.h"

namespace bubblesim {
namespace {

// Without an exponent, which the flags refuse. A float's touch goes through as the double it is
// exactly.
std::string number(double value) {
    return ShortestFixed(value);
}

// The recorded run as the flags of play.
std::vector<std::string> playFlags(const Replay& replay) {
    std::vector<std::string> args = {
        "--level",
        std::to_string(replay.level),
        "--seed",
        std::to_string(replay.seed),
        "--frame",
        std::to_string(replay.frameWidth) + "x" + std::to_string(replay.frameHeight),
        "--max-seconds",
        number(replay.maxSeconds)};
    for (const engine::Vec2& touch : replay.touches) {
        args.push_back("--touch");
        args.push_back(number(touch.x) + "," + number(touch.y));
    }
    return args;
}

// Where the played run parted from the recorded one.
struct Comparison {
    int checked = 0;
    int mismatch = -1;
    // The played hashes at the mismatch; empty when that shot never came.
    std::string actual;
    std::string actualPhysics;

    // Whether the played shot is the recorded shot `checked`; the first that is not is the
    // mismatch.
    bool see(const Replay& replay, const ShotReport& shot) {
        const auto index = static_cast<std::size_t>(checked);
        if (shot.hash == replay.hashes[index] &&
            (replay.physics.empty() || shot.physics == replay.physics[index])) {
            ++checked;
            return true;
        }
        mismatch = checked;
        actual = shot.hash;
        actualPhysics = shot.physics;
        return false;
    }
};

// A hash, or null when there is none.
void hashOrNull(LineWriter& json, const std::string& hash) {
    if (hash.empty()) {
        json.Null();
    } else {
        json.String(hash.c_str());
    }
}

void printOutcome(std::ostream& out, const Replay& replay, bool contentMatches,
                  const Comparison& seen) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("replay");
        json.Key("result");
        json.String(seen.mismatch < 0 ? "match" : "mismatch");
        json.Key("shots");
        json.Int(static_cast<int>(replay.hashes.size()));
        json.Key("checked");
        json.Int(seen.checked);
        json.Key("content_matches");
        json.Bool(contentMatches);
        if (seen.mismatch >= 0) {
            const auto shot = static_cast<std::size_t>(seen.mismatch);
            json.Key("shot");
            json.Int(seen.mismatch);
            json.Key("expected");
            json.String(replay.hashes[shot].c_str());
            json.Key("actual");
            hashOrNull(json, seen.actual);
            json.Key("expected_physics");
            hashOrNull(json, replay.physics.empty() ? std::string() : replay.physics[shot]);
            json.Key("actual_physics");
            hashOrNull(json, seen.actualPhysics);
        }
    });
}

int playLevel(const Invocation& invocation, const Replay& replay, Comparison& seen) {
    const auto play = [&](LevelPlay& level, const RunOptions& options) {
        for (std::size_t i = 0; i < options.touches.size(); ++i) {
            // A level that ends before a recorded shot is a difference too: no hash.
            if (!level.settle()) {
                seen.mismatch = static_cast<int>(i);
                return;
            }
            if (!seen.see(replay, level.shoot(options.touches[i]))) return;
        }
        level.settle();
    };
    return RunLevelCommand({playFlags(replay), invocation.out, invocation.err}, ReplayCommand(),
                           true, play);
}

// The steps from a first start, as app plays them; `stepsDone` says whether every one was.
int playApp(const Invocation& invocation, const Replay& replay, Comparison& seen, bool& stepsDone) {
    RunOptions options;
    options.seed = replay.seed;
    options.framePixels =
        engine::Size(static_cast<float>(replay.frameWidth), static_cast<float>(replay.frameHeight));
    options.maxSeconds = replay.maxSeconds;
    SettingsFolder settings("");
    if (settings.path().empty()) {
        return Complain(invocation, ReplayCommand(), "cannot make a temporary settings folder",
                        kContentError);
    }
    AppRun app(options, settings.path(), invocation.out);
    if (!app.launched()) {
        return Complain(invocation, ReplayCommand(), "the application could not start",
                        kContentError);
    }
    // The steps fire as many shots as there are hashes (replay_file.h checks), unless the run
    // parts from the recorded one.
    const AppPlayed played =
        PlayAppSteps(app, replay.steps, invocation.out,
                     [&](const ShotReport& shot) { return seen.see(replay, shot); });
    if (seen.mismatch < 0 && seen.checked < static_cast<int>(replay.hashes.size())) {
        seen.mismatch = seen.checked;
    }
    stepsDone = played.allDone;
    return kOk;
}

int run(const Invocation& invocation) {
    const Command& self = ReplayCommand();
    if (invocation.args.size() != 1)
        return Complain(invocation, self, "wants one replay file", kUsageError);
    Replay replay;
    std::string error;
    if (!ReadReplay(invocation.args[0], replay, error)) {
        return Complain(invocation, self, error, kUsageError);
    }
    const bool contentMatches =
        (replay.app ? AppContentDigest() : ContentDigest(replay.level)) == replay.content;
    if (!contentMatches) {
        Complain(invocation, self,
                 replay.app ? "the replay was recorded on other content (level files, catalogues, "
                              "level map or UI configuration)"
                            : "the replay was recorded on other content (level file or catalogues)",
                 kOk);
    }
    Comparison seen;
    bool stepsDone = true;
    const int status = replay.app ? playApp(invocation, replay, seen, stepsDone)
                                  : playLevel(invocation, replay, seen);
    if (status != kOk) return status;
    printOutcome(invocation.out, replay, contentMatches, seen);
    if (seen.mismatch >= 0) {
        const auto shot = static_cast<std::size_t>(seen.mismatch);
        std::string why = "shot " + std::to_string(seen.mismatch) + " differs: recorded " +
                          replay.hashes[shot] + ", played " +
                          (seen.actual.empty() ? "no shot" : seen.actual);
        if (!replay.physics.empty() && !seen.actual.empty()) {
            why += "; physics recorded " + replay.physics[shot] + ", played " + seen.actualPhysics;
        }
        return Complain(invocation, self, why, kReplayMismatch);
    }
    if (!stepsDone) return Complain(invocation, self, "a step could not be done", kStepFailed);
    return kOk;
}

}  // namespace

const Command& ReplayCommand() {
    static const Command command{"replay", "FILE",
                                 "plays a recorded run again and checks every shot's hashes "
                                 "(exit 5 at the first that differs)",
                                 run};
    return command;
}

}  // namespace bubblesim
