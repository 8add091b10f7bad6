/*
 * Turns an armature's movement events into a plain end callback by passing on whatever is not a
 * start.
 */
#include "game/core/armature_events.h"

namespace game {

void onMovementEnd(engine::Armature* armature, std::function<void(engine::Armature*)> onEnd) {
    armature->setMovementHandler(
        [onEnd](engine::Armature* a, engine::MovementEvent event, const std::string&) {
            if (event != engine::MovementEvent::Start) onEnd(a);
        });
}

}  // namespace game
