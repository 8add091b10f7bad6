#pragma once
// Actions that take no time: calls, and the wait that only takes time.

#include <functional>

#include "engine/actions/action.h"

namespace engine {

class Node;

// Calls a function, with or without the node it runs on. The function may remove the node,
// stop the running sequence or start other actions.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> call) { return make<CallFunc>(std::move(call)); }
    static CallFunc* create(std::function<void(Node*)> call) {
        return make<CallFunc>(std::move(call));
    }
    explicit CallFunc(std::function<void()> call) : call_(std::move(call)) {}
    explicit CallFunc(std::function<void(Node*)> call) : callWithNode_(std::move(call)) {}
    void update(float progress) override;

private:
    std::function<void()> call_;
    std::function<void(Node*)> callWithNode_;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration) { return make<DelayTime>(duration); }
    explicit DelayTime(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

}  // namespace engine
