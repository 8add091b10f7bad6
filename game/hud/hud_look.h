#pragma once
// Small look-ups the HUD's files share: colours of the configuration and its banded entries.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace game {

// A colour of the configuration; parts outside 0 to 255 are clamped.
inline engine::Color3 colourOf(int r, int g, int b) {
    auto part = [](int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    return {part(r), part(g), part(b)};
}

// The first entry whose bound is at least `value`, or the last entry when none is; none for an
// empty list.
template <class Entry, class Bound>
const Entry* bandFor(const std::vector<Entry>& bands, int value, Bound boundOf) {
    for (const Entry& band : bands) {
        if (boundOf(band) >= value) return &band;
    }
    return bands.empty() ? nullptr : &bands.back();
}

}  // namespace game
