/*
 * Formats printf-style messages, puts the frame number in front and passes them to the sink or
 * stderr. `write` and `debug` both end in `line`. The settings are plain globals read without a
 * lock, so logging belongs on one thread.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {
uint64_t g_frame = 0;
bool g_quiet = false;
Log::Sink& sink() {
    // Built on first use, so a line logged during another file's static initialization finds it
    // ready.
    static Log::Sink s;
    return s;
}

bool debugFromEnvironment() {
    const char* level = std::getenv("BUBBLE_LOG");
    return level && std::strcmp(level, "debug") == 0;
}
// The environment is read once, at start-up; after that only `setDebug` changes this.
bool g_debug = debugFromEnvironment();

__attribute__((format(printf, 1, 0))) std::string format(const char* pattern, va_list args) {
    va_list copy;
    // vsnprintf uses up the list it is given, so the measuring pass gets a copy.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    return text;
}
}  // namespace

void Log::write(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    line(text);
}

void Log::debug(const char* pattern, ...) {
    if (!g_debug) return;
    va_list args;
    va_start(args, pattern);
    const std::string text = format(pattern, args);
    va_end(args);
    line(text);
}

void Log::line(const std::string& text) {
    std::string full = "[frame " + std::to_string(g_frame) + "] " + text;
    // A sink receives lines even when quiet is set; quiet silences only stderr.
    if (sink()) {
        sink()(full);
    } else if (!g_quiet) {
        std::fprintf(stderr, "%s\n", full.c_str());
    }
}

void Log::setFrame(uint64_t frame) {
    g_frame = frame;
}
void Log::setSink(Sink s) {
    sink() = std::move(s);
}
void Log::setQuiet(bool quiet) {
    g_quiet = quiet;
}
void Log::setDebug(bool shown) {
    g_debug = shown;
}
bool Log::debugShown() {
    return g_debug;
}

}  // namespace engine
