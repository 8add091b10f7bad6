#pragma once
// Reacting to the end of an armature's movement. Our armatures send the start of a movement one
// frame after it is played, then its end (complete, or loop complete for a looping one). What the
// game calls "the first movement event" of an animation is its first end: the start does not
// count, so an animation is always seen through.

#include <functional>

#include "engine/armature/armature.h"

namespace game {

// Calls `onEnd` at every end of the movement now playing; the start is not an end. The callee
// usually drops the registration, plays another movement or removes the armature.
void onMovementEnd(engine::Armature* armature, std::function<void(engine::Armature*)> onEnd);

}  // namespace game
