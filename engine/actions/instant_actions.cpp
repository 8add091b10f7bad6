#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

void CallFunc::update(float) {
    // Copies: the call may destroy this action (stopping the sequence that holds it).
    if (call_) {
        auto call = call_;
        call();
    } else if (callWithNode_) {
        auto call = callWithNode_;
        call(target_);
    }
}

}  // namespace engine
