#pragma once
// Actions made of actions: one after another, all at once, forever, and sine easings.
// Children start when they are reached (a MoveBy in a sequence reads its start position then).
// A composite retains its children; a child belongs to one composite.

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return make<Sequence>(std::vector<FiniteTimeAction*>(actions));
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
        return make<Sequence>(actions);
    }
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    std::size_t started_ = 0;   // children started so far
    std::size_t finished_ = 0;  // children finished so far
};

class Spawn : public IntervalAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return make<Spawn>(std::vector<FiniteTimeAction*>(actions));
    }
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Restarts its action each time it ends, carrying the time past the end into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action) { return make<RepeatForever>(action); }
    explicit RepeatForever(IntervalAction* action) : inner_(action) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    RefPtr<IntervalAction> inner_;
};

enum class Easing { SineIn, SineOut, SineInOut };

// Maps progress through an easing curve; exactly 0 at the start and 1 at the end.
float ease(Easing easing, float progress);

class EaseAction : public IntervalAction {
public:
    EaseAction(Easing easing, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;

private:
    Easing easing_;
    RefPtr<FiniteTimeAction> inner_;
};

struct EaseSineIn {
    static EaseAction* create(FiniteTimeAction* a) { return make<EaseAction>(Easing::SineIn, a); }
};
struct EaseSineOut {
    static EaseAction* create(FiniteTimeAction* a) { return make<EaseAction>(Easing::SineOut, a); }
};
struct EaseSineInOut {
    static EaseAction* create(FiniteTimeAction* a) {
        return make<EaseAction>(Easing::SineInOut, a);
    }
};

}  // namespace engine
