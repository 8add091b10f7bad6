/*
 * Runs actions built from other actions: in a row, side by side, endlessly, or along an easing
 * curve. A composite looks like one action to its caller and passes the progress or time it
 * receives on to its children, which it starts and stops itself. A child's call may stop the
 * composite in mid-update, so the loops compare target_ with a copy taken beforehand and leave
 * when it has changed.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>

#include "engine/base/portable_math.h"

namespace engine {

namespace {
// Progress arrives as a float, so the time worked out from it is slightly off; this slack still
// lets a child end on its frame.
constexpr double kTimeEpsilon = 1e-5;
constexpr double kPi = 3.14159265358979323846;

float totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double sum = 0;
    for (auto* a : actions) sum += a ? a->duration() : 0;
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (auto* a : actions) longest = std::max(longest, a ? a->duration() : 0.0f);
    return longest;
}

template <class List>
void keep(List& into, const std::vector<FiniteTimeAction*>& actions) {
    // Null children are dropped here and count as zero in the durations above.
    for (auto* a : actions) {
        if (a) into.emplace_back(a);
    }
}
}  // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : IntervalAction(totalDuration(actions)) {
    keep(actions_, actions);
    // Children of 0.5, 0 and 1 second start at 0, 0.5 and 0.5, in a sequence of 1.5.
    double at = 0;
    for (auto& a : actions_) {
        starts_.push_back(at);
        at += a->duration();
    }
}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    started_ = finished_ = 0;
}

void Sequence::update(float progress) {
    const double time = progress >= 1 ? duration() + kTimeEpsilon : double(progress) * duration();
    Node* target = target_;
    // One long frame can pass through several children, each finished at 1 before the next starts.
    // With children of 0.5 and 1 second, progress 0.5 is time 0.75: the first gets 1, the second
    // starts and gets 0.25.
    while (finished_ < actions_.size()) {
        std::size_t i = finished_;
        FiniteTimeAction* child = actions_[i].get();
        if (started_ <= i) {
            if (time + kTimeEpsilon < starts_[i]) return;
            started_ = i + 1;
            child->startWithTarget(target);
        }
        double end = starts_[i] + child->duration();
        bool ends = time + kTimeEpsilon >= end;
        float local = ends || child->duration() <= 0
                          ? 1.0f
                          : static_cast<float>((time - starts_[i]) / child->duration());
        RefPtr<FiniteTimeAction> hold(child);
        child->update(local);
        if (target_ != target) return;  // stopped from inside the child (a call)
        if (!ends) return;
        ++finished_;
        child->stop();
    }
}

void Sequence::stop() {
    // At most one child is started but unfinished, so started_ is finished_ or one more.
    if (finished_ < started_) {
        std::size_t running = finished_;
        finished_ = started_;
        actions_[running]->stop();
    }
    IntervalAction::stop();
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : IntervalAction(longestDuration(actions)) {
    keep(actions_, actions);
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float progress) {
    const double time = progress >= 1 ? duration() + kTimeEpsilon : double(progress) * duration();
    Node* target = target_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> child = actions_[i];
        bool ends = time + kTimeEpsilon >= child->duration();
        // In a group of 2 seconds, progress 0.2 is time 0.4, which gives a child of 0.5 seconds
        // 0.8. A child without duration has `ends` true at once, so nothing is divided by zero.
        child->update(ends ? 1.0f : static_cast<float>(time / child->duration()));
        if (target_ != target) return;
        if (ends) {
            finished_[i] = true;
            child->stop();
        }
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    IntervalAction::stop();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    // A long frame may cover several rounds; a round without duration takes one per frame.
    while (target_ == target && inner_->isDone()) {
        // With a round of 0.5 seconds, a frame of 1.2 leaves 0.7 over, then 0.2, which the third
        // round starts with.
        double overshoot = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target);
        // A remainder this small, or negative, is rounding and is dropped.
        if (overshoot <= 1e-6 || inner_->duration() <= 0) return;
        inner_->step(static_cast<float>(overshoot));
    }
}

void RepeatForever::stop() {
    if (inner_->target()) inner_->stop();
    Action::stop();
}

// The ends are returned directly, so rounding in the sine cannot miss them. Halfway, SineIn gives
// about 0.29, SineOut 0.71 and SineInOut 0.5.
float ease(Easing easing, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (easing) {
        case Easing::SineIn:
            return static_cast<float>(1 - portableCos(t * kPi / 2));
        case Easing::SineOut:
            return static_cast<float>(portableSin(t * kPi / 2));
        case Easing::SineInOut:
            return static_cast<float>(-0.5 * (portableCos(kPi * t) - 1));
    }
    return t;
}

EaseAction::EaseAction(Easing easing, FiniteTimeAction* action)
    : IntervalAction(action ? action->duration() : 0), easing_(easing), inner_(action) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::update(float progress) {
    // The inner action is updated, not stepped, so its own clock stands still and only this
    // action's time decides the end.
    if (inner_) inner_->update(ease(easing_, progress));
}

void EaseAction::stop() {
    if (inner_ && inner_->target()) inner_->stop();
    IntervalAction::stop();
}

}  // namespace engine
