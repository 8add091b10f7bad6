#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {
uint64_t g_frame = 0;
bool g_quiet = false;
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    line(text);
}

void Log::line(const std::string& text) {
    std::string full = "[frame " + std::to_string(g_frame) + "] " + text;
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

}  // namespace engine
