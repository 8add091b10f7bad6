#pragma once
// Collects the engine's log lines while it lives, warnings and info lines, so a test can check
// what was complained about or reported. With `kWithDebugLines` it collects the debug lines too.
// The level before comes back when it ends.

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {

class LogCapture {
public:
    enum Lines { kWithoutDebugLines, kWithDebugLines };
    explicit LogCapture(Lines which = kWithoutDebugLines) : levelBefore_(Log::level()) {
        Log::setLevel(which == kWithDebugLines ? Log::Level::Debug : Log::Level::Info);
        Log::setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        Log::setSink(nullptr);
        Log::setLevel(levelBefore_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines holding `text`.
    int count(const std::string& text) const {
        int found = 0;
        for (const std::string& line : lines_) found += line.find(text) != std::string::npos;
        return found;
    }

private:
    Log::Level levelBefore_;
    std::vector<std::string> lines_;
};

}  // namespace engine
