// The command-line readers of our programs: the words of the input (split at NUL bytes) as flags of
// play, bot and render, and each word as every kind of number.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/command_line.h"
#include "fuzz/fuzz_support.h"
#include "tools/bubblesim/run_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);

    for (bool touches : {false, true}) {
        bubblesim::RunOptions options;
        std::string error;
        if (!bubblesim::ParseRunOptions(words, touches, options, error) && error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
    }
    for (const std::string& w : words) {
        int level = 0, width = 0, height = 0;
        int64_t integer = 0;
        double x = 0, y = 0;
        engine::ParsePositiveInteger(w, level);
        engine::ParseInteger(w, integer);
        engine::ParseDecimal(w, x);
        engine::ParsePoint(w, x, y);
        engine::ParseSize(w, 8192, width, height);
        if (engine::ParsePositiveInteger(w, level) && level < 1) __builtin_trap();
    }
    return 0;
}
