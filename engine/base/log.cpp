/*
 * Formats messages, stamps them with the current frame number and hands them to the installed sink
 * or to stderr. The three printf-style calls all end in `line`; `info` and `debug` first check the
 * level and return before any formatting. Level, frame, quiet flag and sink are shared by the
 * whole program, with no locking.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {
namespace {
uint64_t g_frame = 0;
bool g_quiet = false;
// Built on first use, so a line logged during another file's static initialisation still finds a
// valid sink.
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

Log::Level levelFromEnvironment() {
    Log::Level level = Log::Level::Warning;
    const char* name = std::getenv("BUBBLE_LOG");
    // An unknown word leaves `level` untouched, so a misspelt value means warnings only, as an
    // unset one does.
    if (name) Log::parseLevel(name, level);
    return level;
}
Log::Level g_level = levelFromEnvironment();

__attribute__((format(printf, 1, 0))) std::string format(const char* pattern, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the original is left for
    // the second pass.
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
    line(format(pattern, args));
    va_end(args);
}

void Log::info(const char* pattern, ...) {
    if (g_level < Level::Info) return;
    va_list args;
    va_start(args, pattern);
    line(format(pattern, args));
    va_end(args);
}

void Log::debug(const char* pattern, ...) {
    if (g_level < Level::Debug) return;
    va_list args;
    va_start(args, pattern);
    line(format(pattern, args));
    va_end(args);
}

void Log::line(const std::string& text) {
    std::string full = "[frame " + std::to_string(g_frame) + "] " + text;
    // The sink comes first: it receives lines even when quiet is set, which silences stderr only.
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
void Log::setLevel(Level level) {
    g_level = level;
}
Log::Level Log::level() {
    return g_level;
}
namespace {
// Must stay constant-initialised: `g_level`, defined above it, reads this table through
// `parseLevel` at start-up.
const std::pair<const char*, Log::Level> kLevelNames[] = {
    {"warning", Log::Level::Warning}, {"info", Log::Level::Info}, {"debug", Log::Level::Debug}};
}  // namespace

bool Log::parseLevel(const char* name, Level& level) {
    for (auto [word, named] : kLevelNames) {
        if (std::strcmp(name, word) == 0) {
            level = named;
            return true;
        }
    }
    return false;
}
const char* Log::levelName(Level level) {
    for (auto [word, named] : kLevelNames) {
        if (named == level) return word;
    }
    return "warning";
}

}  // namespace engine
