// A level file played: the bot plays whatever level the input is, through bubblesim's own
// command, for at most ten seconds of game time (600 frames), and the game neither crashes nor
// leaks nor hangs on it.
#include <ostream>
#include <streambuf>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tools/bubblesim/dispatcher.h"

namespace {

// Drops what the bot prints.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchAsContent("Level");
    fuzz::writeScratch("data/.keep", nullptr, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratch("Level/Level_1.json", data, size);
    NullBuffer nothing;
    std::ostream out(&nothing);
    bubblesim::RunBubblesim({"--content", fuzz::scratchFolder(), "bot", "--level", "1", "--seed",
                             "1", "--max-seconds", "10", "--data", fuzz::scratchFolder() + "/data"},
                            out, out);
    return 0;
}
