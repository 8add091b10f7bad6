/*
 * Moves, scales, turns and fades a node by blending between a start and an end value.
 * startWithTarget reads the start from the node, so it must run before update. The relative kinds
 * call their base first, because they add to or multiply what it has just read.
 */
#include "engine/actions/transform_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) {
    // Returns b itself at the end, since a + (b - a) may round to something else.
    return t >= 1 ? b : a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

float cubic(float p0, float p1, float p2, float p3, float t) {
    float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}
}  // namespace

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(from_, to_, t));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Until now to_ held only the offset given to the constructor.
    to_ = from_ + by_;
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fromX_ = target->scaleX();
    fromY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(fromX_, toX_, t));
    target_->setScaleY(lerp(fromY_, toY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // From 350 to 10 the difference is -340, which becomes 20, so the turn runs from -10 to 10.
    float turn = std::fmod(to_ - target->rotation(), 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    from_ = to_ - turn;
}

void RotateTo::update(float t) {
    target_->setRotation(lerp(from_, to_, t));
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    float value = lerp(static_cast<float>(from_), static_cast<float>(to_), t);
    // Easing may overshoot, so the value is clamped before it is narrowed; 127.5 rounds to 128.
    target_->setOpacity(
        static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    from_ = target->position();
}

void BezierTo::update(float t) {
    // Beyond 1 the cubic would run on past the end point.
    if (t >= 1) {
        target_->setPosition(path_.end);
        return;
    }
    target_->setPosition(cubic(from_.x, path_.control1.x, path_.control2.x, path_.end.x, t),
                         cubic(from_.y, path_.control1.y, path_.control2.y, path_.end.y, t));
}

void BezierBy::startWithTarget(Node* target) {
    BezierTo::startWithTarget(target);
    path_ = {from_ + relative_.control1, from_ + relative_.control2, from_ + relative_.end};
}

}  // namespace engine
