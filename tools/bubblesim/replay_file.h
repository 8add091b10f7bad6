#pragma once
// A replay: what a run needs to be played again exactly, and the fingerprint of every shot's
// rest to check it against. One JSON object:
//   {"replay":1,"level":N,"content":HEX,"seed":S,"frame":[W,H],"max_seconds":T,
//    "touches":[[X,Y],...],"hashes":[HEX,...]}
// "content" is a digest of the files the rules read (the level file and the bubble, bottom
// object and overlay catalogues), so a replay says when it was recorded on other content.
// "hashes" holds one hash per touch, in order, as the shot lines print them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tools/bubblesim/game_lines.h"
#include "tools/bubblesim/run_options.h"

namespace bubblesim {

struct Replay {
    int level = 0;
    std::string content;
    int64_t seed = 1;
    int frameWidth = 720, frameHeight = 1280;
    double maxSeconds = 600;
    std::vector<engine::Vec2> touches;
    std::vector<std::string> hashes;
};

// FNV-1a 64 over each file's length and bytes, as 16 hex digits; a missing file counts as empty.
std::string ContentDigest(int level);

Replay RecordReplay(const RunOptions& options, const std::vector<ShotReport>& shots);
bool WriteReplay(const std::string& path, const Replay& replay);
// False, with `error`, when the file cannot be read or is not a replay.
bool ReadReplay(const std::string& path, Replay& replay, std::string& error);

}  // namespace bubblesim
