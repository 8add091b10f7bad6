// bubblesim replay FILE: plays a recorded run again (replay_file.h) with play's lines, and checks
// every shot's hash against the recorded one; exit 5 at the first that differs.
#include <charconv>
#include <ostream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/bubblesim/command.h"
#include "tools/bubblesim/level_command.h"
#include "tools/bubblesim/replay_file.h"

namespace bubblesim {
namespace {

// The shortest decimal that reads back as the same number, without an exponent, which the
// flags refuse. A float's touch goes through as the double it is exactly.
std::string number(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, written.ptr);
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

void printOutcome(std::ostream& out, const Replay& replay, bool contentMatches, int checked,
                  int mismatch, const std::string& actual) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("event");
    json.String("replay");
    json.Key("result");
    json.String(mismatch < 0 ? "match" : "mismatch");
    json.Key("shots");
    json.Int(static_cast<int>(replay.touches.size()));
    json.Key("checked");
    json.Int(checked);
    json.Key("content_matches");
    json.Bool(contentMatches);
    if (mismatch >= 0) {
        json.Key("shot");
        json.Int(mismatch);
        json.Key("expected");
        json.String(replay.hashes[mismatch].c_str());
        json.Key("actual");
        if (actual.empty()) {
            json.Null();
        } else {
            json.String(actual.c_str());
        }
    }
    json.EndObject();
    out << buffer.GetString() << "\n";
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
    const bool contentMatches = ContentDigest(replay.level) == replay.content;
    if (!contentMatches) {
        Complain(invocation, self,
                 "the replay was recorded on other content (level file or catalogues)", kOk);
    }
    int checked = 0, mismatch = -1;
    std::string actual;
    const Invocation play{playFlags(replay), invocation.out, invocation.err};
    const int status =
        RunLevelCommand(play, self, true, [&](LevelPlay& level, const RunOptions& options) {
            for (std::size_t i = 0; i < options.touches.size(); ++i) {
                // A level that ends before a recorded shot is a difference too: no hash.
                if (!level.settle()) {
                    actual.clear();
                    mismatch = static_cast<int>(i);
                    return;
                }
                actual = level.shoot(options.touches[i]).hash;
                if (actual != replay.hashes[i]) {
                    mismatch = static_cast<int>(i);
                    return;
                }
                ++checked;
            }
            actual.clear();
            level.settle();
        });
    if (status != kOk) return status;
    printOutcome(invocation.out, replay, contentMatches, checked, mismatch, actual);
    if (mismatch < 0) return kOk;
    return Complain(invocation, self,
                    "shot " + std::to_string(mismatch) + " differs: recorded " +
                        replay.hashes[mismatch] + ", played " +
                        (actual.empty() ? "no shot" : actual),
                    kReplayMismatch);
}

}  // namespace

const Command& ReplayCommand() {
    static const Command command{"replay", "FILE",
                                 "plays a recorded run again and checks every shot's hash "
                                 "(exit 5 at the first that differs)",
                                 run};
    return command;
}

}  // namespace bubblesim
