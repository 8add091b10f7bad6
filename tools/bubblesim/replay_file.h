#pragma once
// A replay: what a run needs to be played again exactly, and the fingerprint of every shot's
// rest to check it against. One JSON object, for a level (play, bot):
//   {"replay":1,"level":N,"content":HEX,"seed":S,"frame":[W,H],"max_seconds":T,
//    "touches":[[X,Y],...],"hashes":[HEX,...],"physics":[HEX,...]}
// or for the whole application (app), from a first start:
//   {"replay":1,"content":HEX,"seed":S,"frame":[W,H],"max_seconds":T,
//    "steps":[STEP,...],"hashes":[HEX,...],"physics":[HEX,...]}
// where a STEP is written as after --do, but a bot step is {"do":"bot","shots":[[X,Y],...]}
// with the taps the bot made, so that the replay does not depend on the bot.
// "content" is a digest of the files the rules read (the level file and the bubble, bottom
// object and overlay catalogues; for the application every level file, the level map and the
// UI configuration too), so a replay says when it was recorded on other content. "hashes" holds
// the hash of every shot, in order, as the shot lines print them, and "physics" the physics hash
// of every shot the same way (a replay without it is checked on its "hashes" alone).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tools/bubblesim/app_play.h"
#include "tools/bubblesim/app_steps.h"
#include "tools/bubblesim/game_lines.h"
#include "tools/bubblesim/run_options.h"

namespace bubblesim {

struct Replay {
    bool app = false;  // a run of the whole application, with steps instead of a level's touches
    int level = 0;
    std::string content;
    int64_t seed = 1;
    int frameWidth = 720, frameHeight = 1280;
    double maxSeconds = 600;
    std::vector<engine::Vec2> touches;
    std::vector<AppStep> steps;
    std::vector<std::string> hashes;
    std::vector<std::string> physics;  // empty, or one per hash
};

// FNV-1a 64 over each file's length and bytes, as 16 hex digits; a missing file counts as empty.
std::string ContentDigest(int level);
// The same over the catalogues, the level map, the UI configuration and every level file from
// 1 up to the first missing one.
std::string AppContentDigest();

Replay RecordReplay(const RunOptions& options, const std::vector<ShotReport>& shots);
Replay RecordAppReplay(const RunOptions& options, const AppPlayed& played);
bool WriteReplay(const std::string& path, const Replay& replay);
// False, with `error`, when the file cannot be read or is not a replay.
bool ReadReplay(const std::string& path, Replay& replay, std::string& error);

}  // namespace bubblesim
