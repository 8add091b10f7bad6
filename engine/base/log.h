#pragma once
// The engine's log. Every line carries the frame number: "[frame 42] text".
// Lines go to stderr unless a sink is installed; `setQuiet(true)` drops them (tests do this,
// and set BUBBLE_LOG=1 to see them again).
//
// Three levels. `write` is for what a player, a designer or a developer should see: bad content,
// failed saves, refused calls; always shown. `info` is for what happened (a level won, coins
// credited, a purchase sent), shown with BUBBLE_LOG=info or a program's --log info. `debug` is
// for tracing lines (pointers, counters, values in passing), shown with BUBBLE_LOG=debug (which
// shows the info lines too) or --log debug.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // printf-style; the pattern must be a literal of ours, never content (the compiler checks).
    static void write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void line(const std::string& text);

    static void setFrame(uint64_t frame);
    static void setSink(Sink sink);  // empty sink: back to stderr
    static void setQuiet(bool quiet);
    // The lines shown: warnings and errors only, those and info, or everything.
    enum class Level { Warning, Info, Debug };
    static void setLevel(Level level);
    static Level level();
    // "warning", "info" or "debug" into `level`; false for anything else.
    static bool parseLevel(const char* name, Level& level);
    static const char* levelName(Level level);
};

}  // namespace engine
