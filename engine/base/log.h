#pragma once
// The engine's log. Every line carries the frame number: "[frame 42] text".
// Lines go to stderr unless a sink is installed; `setQuiet(true)` drops them (tests do this,
// and set BUBBLE_LOG=1 to see them again).
//
// `write` is for what a player, a designer or a developer should see: bad content, failed
// saves, refused calls. `debug` is for tracing lines (pointers, counters, values in passing),
// shown only with BUBBLE_LOG=debug in the environment or after `setDebug(true)`.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // printf-style; the pattern must be a literal of ours, never content (the compiler checks).
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void line(const std::string& text);

    static void setFrame(uint64_t frame);
    static void setSink(Sink sink);  // empty sink: back to stderr
    static void setQuiet(bool quiet);
    static void setDebug(bool shown);
    static bool debugShown();
};

}  // namespace engine
