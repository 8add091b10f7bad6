#pragma once
// Reads the text of an armature file (our JSON format, content/FORMATS.md). A file is taken whole
// or not at all: any fault gives no armatures and a one-line reason.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/armature/armature_data.h"

namespace engine {

// Bounds on what one file may ask for; a file beyond them is malformed, not merely large.
struct ArmatureLimits {
    static constexpr std::size_t kFileBytes = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t kArmatures = 64;
    static constexpr std::size_t kBones = 128;
    static constexpr std::size_t kMovements = 256;
    static constexpr std::size_t kKeyframes = 1024;  // per bone and movement
    static constexpr std::size_t kEvents = 128;      // per movement
    static constexpr std::size_t kTextLength = 256;  // names and picture paths
    static constexpr int kDuration = 36000;          // frames: ten minutes
    static constexpr float kCoordinate = 100000;     // positions and sizes, either sign
    static constexpr float kScale = 1000;
    static constexpr float kRotation = 36000;  // degrees
    static constexpr int kZ = 100000;
};

// True and the file's armatures in `out`; or false, `out` empty and the reason in `error`.
bool readArmatureFile(const std::string& text, std::vector<ArmatureData>& out, std::string& error);

}  // namespace engine
