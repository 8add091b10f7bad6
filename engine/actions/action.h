#pragma once
// The base of every action. An action runs on one target node, is stepped once per frame by the
// action manager and ends exactly on its end value whatever the frame time.
// An action object runs once, on one node; build a new one to run it again.

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    // Called when the action starts on `target`; actions read their start values here.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is stopped; the target is forgotten.
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds of the frame.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = kNoTag;
};

// An action with a duration, driven by its progress from 0 to 1.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }
    // Sets the state at `progress` in [0, 1] (easings may pass values slightly outside).
    virtual void update(float progress) = 0;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}

private:
    float duration_;
};

// Progress = elapsed / duration. The frame on which elapsed reaches the duration sets progress 1
// exactly, so end values are exact.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double elapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens at once, on its first step.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float) override;
    bool isDone() const override { return done_; }

protected:
    InstantAction() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

}  // namespace engine
