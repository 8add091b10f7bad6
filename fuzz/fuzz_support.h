#pragma once
// What the harnesses share: a quiet log, and a scratch content root of their own (in memory,
// under /dev/shm, where there is one) into which an input is written as a content file, so that
// each reader is driven through the same file access the game uses.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The engine's log is silenced: a reader's complaints about hostile input are expected.
void quietLog();

// A folder made once per process and removed at its exit.
const std::string& scratchFolder();

// Writes the bytes to a path under the scratch folder, making the folders on the way, and
// returns the full path.
std::string writeScratch(const std::string& relative, const uint8_t* data, std::size_t size);

// Makes the scratch folder a content root: the game's own content linked in, except for the
// folders named in `own` (separated by commas), which stay the harness's; points the engine's
// file access at it.
void useScratchAsContent(const std::string& own);

inline std::string text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
