#pragma once
// The calls the HUD makes into parts wired at start-up: the host bridge's banner and the
// tutorial overlay. The application sets them once (tests set recorders). An unset hook does
// nothing: no banner to hide, no overlay to show.

#include <functional>

namespace engine {
class Node;
}

namespace game {

struct HudHooks {
    static HudHooks& shared();

    // OpJni::hiddenBanner.
    std::function<void()> hiddenBanner;
    // GuidUi::create: the tutorial overlay of the current level, or null.
    std::function<engine::Node*()> createGuide;

    // Every hook back to unset.
    void reset() { *this = HudHooks(); }
};

}  // namespace game
