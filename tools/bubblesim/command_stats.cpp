// bubblesim stats --levels A-B --seeds K [--strength S] [--jobs J] [--png FILE]: the bot of
// strength S plays each level with seeds 1 to K, in J processes, and the outcomes are summed up
// per level: one JSON line a level and an end line; --png draws the difficulty curve.
//
// The same sums from runs played elsewhere (tools/cluster/balance.py spreads them over a
// cluster): `stats --run LEVEL:SEED [--strength S]` plays one run and prints its record, the line
// a child process hands to the parent; `stats --levels A-B --seeds K --records FILE` reads those
// records (FILE "-": standard input) instead of playing, each run once, and prints what playing
// them would have printed.
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>

#include <rapidjson/document.h>

#include "engine/base/command_line.h"
#include "engine/content/file_access.h"
#include "game/data/level_data.h"
#include "tools/bubblesim/bot_player.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/dispatcher.h"
#include "tools/bubblesim/flag_values.h"
#include "tools/bubblesim/json_output.h"
#include "tools/bubblesim/stats_chart.h"

namespace bubblesim {
namespace {

constexpr int kMostSeeds = 10000, kMostJobs = 64;

// One bot run, as a child hands it to the parent:
// "LEVEL SEED WON SHOTS SCORE STARS FRAMES TIMED_OUT STATUS".
std::string playOnce(int level, int seed, BotStrength strength) {
    std::ostringstream out, err;
    const int status = RunBubblesim({"--content", engine::FileAccess::shared().contentRoot(), "bot",
                                     "--level", std::to_string(level), "--seed",
                                     std::to_string(seed), "--strength", BotStrengthName(strength)},
                                    out, err);
    int shots = 0;
    rapidjson::Document end;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document parsed;
        parsed.Parse(line.c_str());
        if (!parsed.IsObject() || !parsed.HasMember("event")) continue;
        if (std::string(parsed["event"].GetString()) == "shot") {
            shots += parsed["fired"].GetBool();
        } else {
            end.Swap(parsed);
        }
    }
    std::ostringstream run;
    const bool ended = end.IsObject() && end.HasMember("result");
    const std::string result = ended ? end["result"].GetString() : "";
    // A run still "playing" at its end was stopped by the time limit before any verdict: a board
    // that never came to rest.
    const bool timedOut = result == "playing";
    run << level << " " << seed << " " << (result == "won") << " " << shots << " "
        << (ended ? end["score"].GetInt() : 0) << " " << (ended ? end["stars"].GetInt() : 0) << " "
        << (ended ? end["frames"].GetInt64() : 0) << " " << timedOut << " " << status << "\n";
    return run.str();
}

// A record as playOnce writes it; false for anything else.
bool readRecord(const std::string& line, LevelRun& run) {
    std::istringstream fields(line);
    std::string rest;
    return static_cast<bool>(fields >> run.level >> run.seed >> run.won >> run.shots >> run.score >>
                             run.stars >> run.frames >> run.timedOut >> run.status) &&
           !(fields >> rest);
}

// The records of FILE ("-": standard input), one a line; false, with `error`, for a file that
// cannot be read or a line that is no record.
bool readRecords(const std::string& file, std::vector<LevelRun>& done, std::string& error) {
    std::ifstream opened;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            error = "cannot read \"" + file + "\"";
            return false;
        }
    }
    std::istream& in = file == "-" ? std::cin : opened;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        LevelRun run;
        if (!readRecord(line, run)) {
            error = "line " + std::to_string(number) + " of \"" + file + "\" is not a run's record";
            return false;
        }
        done.push_back(run);
    }
    return true;
}

// Every run asked for reported once and nothing else did; the runs in order of level and seed,
// so the sums come out the same whatever order they arrived in.
bool matchRuns(const std::vector<std::pair<int, int>>& runs, std::vector<LevelRun>& done) {
    std::sort(done.begin(), done.end(), [](const LevelRun& a, const LevelRun& b) {
        return std::make_pair(a.level, a.seed) < std::make_pair(b.level, b.seed);
    });
    if (done.size() != runs.size()) return false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (std::make_pair(done[i].level, done[i].seed) != runs[i]) return false;
    }
    return true;
}

// "LEVEL:SEED", both positive.
bool parseRun(const std::string& text, int& level, int& seed) {
    const std::size_t colon = text.find(':');
    return colon != std::string::npos &&
           engine::ParsePositiveInteger(text.substr(0, colon), level) &&
           engine::ParsePositiveInteger(text.substr(colon + 1), seed) && seed <= kMostSeeds;
}

// pipe is the read end, or -1 once it is closed; pending holds the bytes of a line whose newline
// has not come yet.
struct Worker {
    pid_t pid = -1;
    int pipe = -1;
    std::string pending;
};

// Plays every (level, seed) in `jobs` child processes, each taking every jobs-th run, and
// reads their lines as they come, with a progress line on standard error.
std::vector<LevelRun> playAll(const std::vector<std::pair<int, int>>& runs, int jobs,
                              BotStrength strength, std::ostream& err) {
    std::vector<Worker> workers;
    for (int j = 0; j < jobs; ++j) {
        int ends[2];
        if (::pipe(ends) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(ends[0]);
            for (std::size_t i = j; i < runs.size(); i += jobs) {
                const std::string line = playOnce(runs[i].first, runs[i].second, strength);
                if (::write(ends[1], line.data(), line.size()) < 0) break;
            }
            ::close(ends[1]);
            _exit(0);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            break;
        }
        workers.push_back({pid, ends[0], ""});
    }
    std::vector<LevelRun> done;
    std::size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> watched;
        for (const Worker& worker : workers) {
            if (worker.pipe >= 0) watched.push_back({worker.pipe, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) break;
        for (Worker& worker : workers) {
            if (worker.pipe < 0) continue;
            bool ready = false;
            for (const pollfd& watch : watched) ready |= watch.fd == worker.pipe && watch.revents;
            if (!ready) continue;
            char buffer[4096];
            const ssize_t got = ::read(worker.pipe, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(worker.pipe);
                worker.pipe = -1;
                --open;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t cut; (cut = worker.pending.find('\n')) != std::string::npos;) {
                const std::string line = worker.pending.substr(0, cut);
                worker.pending.erase(0, cut + 1);
                LevelRun run;
                if (readRecord(line, run)) done.push_back(run);
                err << "bubblesim stats: " << done.size() << "/" << runs.size() << " runs\n";
            }
        }
    }
    for (const Worker& worker : workers) waitpid(worker.pid, nullptr, 0);
    return done;
}

void printLevel(std::ostream& out, const LevelSummary& s) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("level");
        json.Key("level");
        json.Int(s.level);
        json.Key("runs");
        json.Int(s.runs);
        json.Key("win_rate");
        json.Double(s.winRate);
        json.Key("shots_mean");
        json.Double(s.shotsMean);
        json.Key("shots_spread");
        json.Double(s.shotsSpread);
        json.Key("score_mean");
        json.Double(s.scoreMean);
        json.Key("score_quartiles");
        json.StartArray();
        for (int q : s.scoreQuartiles) json.Int(q);
        json.EndArray();
        json.Key("won_score_quartiles");
        json.StartArray();
        for (int q : s.wonScoreQuartiles) json.Int(q);
        json.EndArray();
        json.Key("stars");
        json.StartArray();
        for (double share : s.starShares) json.Double(share);
        json.EndArray();
        json.Key("frames_mean");
        json.Double(s.framesMean);
        json.Key("frames_max");
        json.Int64(s.framesMax);
        json.Key("timeouts");
        json.Int(s.timeouts);
    });
}

bool parseRange(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        // A single number is a range of one: 7 gives first 7 and last 7. last is set inside the
        // condition, which stays true because first is at least 1.
        return engine::ParsePositiveInteger(text, first) && (last = first) > 0;
    }
    return engine::ParsePositiveInteger(text.substr(0, dash), first) &&
           engine::ParsePositiveInteger(text.substr(dash + 1), last) && first <= last;
}

// The folder a file is to be written in exists and takes files.
bool canWriteIn(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK) == 0;
}

// Each level file of the range is there and reads as a level; otherwise why not, in `error`.
bool levelsReadable(int first, int last, std::string& error, int& status) {
    for (int level = first; level <= last; ++level) {
        const std::string file = "Level/Level_" + std::to_string(level) + ".json";
        if (!engine::FileAccess::shared().exists(file)) {
            error = "no file \"" + file + "\"";
            status = kUsageError;
            return false;
        }
        const bool read = game::LevelData::getInstance()->InitLveleData(level);
        game::LevelData::destroyInstance();
        if (!read) {
            error = "\"" + file + "\" cannot be read as a level (bubblesim lint --level " +
                    std::to_string(level) + " says why)";
            status = kContentError;
            return false;
        }
    }
    return true;
}

int run(const Invocation& invocation) {
    const Command& self = StatsCommand();
    std::map<std::string, std::string> flags;
    std::string error;
    if (!ReadFlagValues(
            invocation.args,
            {"--levels", "--seeds", "--jobs", "--png", "--strength", "--run", "--records"}, flags,
            error)) {
        return Complain(invocation, self, error, kUsageError);
    }
    BotStrength strength = BotStrength::Normal;
    if (flags.count("--strength") && !ParseBotStrength(flags["--strength"], strength)) {
        return Complain(invocation, self, "--strength wants weak, normal or strong", kUsageError);
    }
    if (flags.count("--run")) {
        int level = 0, seed = 0;
        if (!parseRun(flags["--run"], level, seed)) {
            return Complain(invocation, self, "--run wants LEVEL:SEED", kUsageError);
        }
        const std::string file = "Level/Level_" + std::to_string(level) + ".json";
        if (!engine::FileAccess::shared().exists(file)) {
            return Complain(invocation, self, "no file \"" + file + "\"", kUsageError);
        }
        invocation.out << playOnce(level, seed, strength);
        return kOk;
    }
    int first = 0, last = 0, seeds = 0, jobs = 1;
    if (!flags.count("--levels") || !parseRange(flags["--levels"], first, last)) {
        return Complain(invocation, self, "--levels A-B (1 <= A <= B) is required", kUsageError);
    }
    if (!flags.count("--seeds") || !engine::ParsePositiveInteger(flags["--seeds"], seeds) ||
        seeds > kMostSeeds) {
        return Complain(invocation, self, "--seeds K (1 to 10000) is required", kUsageError);
    }
    if (flags.count("--jobs") &&
        (!engine::ParsePositiveInteger(flags["--jobs"], jobs) || jobs > kMostJobs)) {
        return Complain(invocation, self, "--jobs wants 1 to 64 processes", kUsageError);
    }
    if (flags.count("--png") && !canWriteIn(flags["--png"])) {
        return Complain(invocation, self,
                        "cannot write \"" + flags["--png"] +
                            "\": its folder is missing or "
                            "read-only",
                        kUsageError);
    }
    int status = kOk;
    if (!levelsReadable(first, last, error, status))
        return Complain(invocation, self, error, status);
    std::vector<std::pair<int, int>> runs;
    for (int level = first; level <= last; ++level) {
        for (int seed = 1; seed <= seeds; ++seed) runs.emplace_back(level, seed);
    }
    std::vector<LevelRun> done;
    if (flags.count("--records")) {
        if (!readRecords(flags["--records"], done, error)) {
            return Complain(invocation, self, error, kContentError);
        }
        if (!matchRuns(runs, done)) {
            return Complain(invocation, self, "the records are not those runs, each once",
                            kContentError);
        }
    } else {
        done = playAll(runs, std::min<int>(jobs, static_cast<int>(runs.size())), strength,
                       invocation.err);
        if (!matchRuns(runs, done)) {
            return Complain(invocation, self, "some runs did not report", kContentError);
        }
    }
    const std::vector<LevelSummary> summaries = Summarise(done);
    int won = 0, timeouts = 0;
    for (const LevelRun& run : done) {
        won += run.won;
        timeouts += run.timedOut;
        if (run.timedOut) {
            invocation.err << "bubblesim stats: level " << run.level << " seed " << run.seed
                           << " ran out of time before the verdict: the board never came to rest\n";
        }
        if (run.status != kOk) {
            Complain(invocation, self,
                     "level " + std::to_string(run.level) + " seed " + std::to_string(run.seed) +
                         " did not play (exit status " + std::to_string(run.status) + ")",
                     kContentError);
            status = kContentError;
        }
    }
    for (const LevelSummary& summary : summaries) printLevel(invocation.out, summary);
    PrintJsonLine(invocation.out, [&](LineWriter& json) {
        json.Key("event");
        json.String("end");
        json.Key("levels");
        json.Int(static_cast<int>(summaries.size()));
        json.Key("runs");
        json.Int(static_cast<int>(done.size()));
        json.Key("win_rate");
        json.Double(double(won) / done.size());
        json.Key("timeouts");
        json.Int(timeouts);
        json.Key("strength");
        json.String(BotStrengthName(strength));
    });
    if (flags.count("--png") && !DrawDifficultyChart(summaries).savePng(flags["--png"])) {
        return Complain(invocation, self, "cannot write \"" + flags["--png"] + "\"", kContentError);
    }
    return status;
}

}  // namespace

const Command& StatsCommand() {
    static const Command command{"stats",
                                 "--levels A-B --seeds K [--strength weak|normal|strong] "
                                 "[--jobs J] [--png FILE] [--records FILE] | --run LEVEL:SEED "
                                 "[--strength S]",
                                 "the bot plays levels with seeds 1 to K: win rate, shots, "
                                 "score, stars, frames and time-outs per level",
                                 run};
    return command;
}

}  // namespace bubblesim
