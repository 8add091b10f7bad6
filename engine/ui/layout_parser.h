#pragma once
// Reads the JSON text of a layout file (format in content/FORMATS.md) into a document. The first
// problem stops the reading: the result is empty and `error` says what and where.

#include <memory>
#include <string>

#include "engine/ui/layout_document.h"

namespace engine {

struct LayoutLimits {
    static constexpr int kMaxDepth = 32;  // nesting of widgets, the root at depth 1
    static constexpr int kMaxWidgets = 4096;
    static constexpr int kMaxAnimations = 256;
    static constexpr int kMaxKeyframes = 65536;  // over all animations
    static constexpr int kMaxFrame = 36000;      // ten minutes at 60 frames per second
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
};

std::shared_ptr<const LayoutDocument> parseLayout(const std::string& text, std::string& error);

}  // namespace engine
