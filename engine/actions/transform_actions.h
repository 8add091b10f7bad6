#pragma once
// Actions that change a node's position, scale, rotation or opacity over a duration.
// "To" actions read their start value when they start; "By" actions add to it.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 to) { return make<MoveTo>(duration, to); }
    MoveTo(float duration, Vec2 to) : IntervalAction(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 from_, to_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 by) { return make<MoveBy>(duration, by); }
    MoveBy(float duration, Vec2 by) : MoveTo(duration, by), by_(by) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 by_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale) {
        return make<ScaleTo>(duration, scale, scale);
    }
    static ScaleTo* create(float duration, float sx, float sy) {
        return make<ScaleTo>(duration, sx, sy);
    }
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) {
        return make<ScaleBy>(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float fx, float fy) {
        return make<ScaleBy>(duration, fx, fy);
    }
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, fx, fy), byX_(fx), byY_(fy) {}
    void startWithTarget(Node* target) override;

private:
    float byX_, byY_;
};

// Turns to an angle in degrees, clockwise, the short way round: from 360 to 90 it turns on by
// 90, not back by 270, so a spinner made of turns to 90, 180, 270 and 360 repeated forever keeps
// turning one way. The end value is exactly `to`.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float to) { return make<RotateTo>(duration, to); }
    RotateTo(float duration, float to) : IntervalAction(duration), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    float from_ = 0, to_;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity) {
        return make<FadeTo>(duration, opacity);
    }
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), to_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    uint8_t from_ = 255, to_;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration) { return make<FadeOut>(duration); }
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration) { return make<FadeIn>(duration); }
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// A cubic Bézier from the start position through two control points to the end point.
struct BezierPath {
    Vec2 control1, control2, end;
};

class BezierTo : public IntervalAction {
public:
    static BezierTo* create(float duration, const BezierPath& path) {
        return make<BezierTo>(duration, path);
    }
    BezierTo(float duration, const BezierPath& path) : IntervalAction(duration), path_(path) {}
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 from_;
    BezierPath path_;
};

// The path is relative to the start position.
class BezierBy : public BezierTo {
public:
    static BezierBy* create(float duration, const BezierPath& path) {
        return make<BezierBy>(duration, path);
    }
    BezierBy(float duration, const BezierPath& path) : BezierTo(duration, path), relative_(path) {}
    void startWithTarget(Node* target) override;

private:
    BezierPath relative_;
};

}  // namespace engine
