#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

namespace {
// Durations are usually whole frames of 1/60 s; their float sums must still end on that frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void IntervalAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    float progress = 1;
    if (elapsed_ + kTimeEpsilon < duration()) {
        progress = static_cast<float>(std::max(0.0, elapsed_ / duration()));
    } else {
        done_ = true;
    }
    update(progress);
}

bool IntervalAction::isDone() const {
    return done_;
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    if (done_) return;
    done_ = true;
    update(1);
}

}  // namespace engine
