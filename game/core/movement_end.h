#pragma once
// The "first movement event" of an animation, as the bubbles and the collector wait for it: the
// first end of the movement playing now (complete, or loop complete for a looping one). The start
// that the armature sends a frame after `play` does not count, so an animation is seen through
// before the next step.

#include <functional>
#include <string>
#include <utility>

#include "engine/armature/armature.h"

namespace game {

// Registers `onEnd` as the armature's movement handler, replacing any other; it is called at
// every end until the handler is dropped or replaced.
inline void onMovementEnd(engine::Armature* armature,
                          std::function<void(engine::Armature*)> onEnd) {
    armature->setMovementHandler([onEnd = std::move(onEnd)](engine::Armature* a,
                                                            engine::MovementEvent event,
                                                            const std::string&) {
        if (event != engine::MovementEvent::Start) onEnd(a);
    });
}

}  // namespace game
