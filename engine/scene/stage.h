#pragma once
// What the scene graph needs from the frame loop that runs it: the scheduler, the runner of
// actions, the touch and key dispatchers and the visible size. The director is the stage; it
// sits above the scene graph and the actions, so nodes reach it only through this interface and
// the include graph stays one-way (scene, then actions, then director).

#include <cstddef>

#include "engine/base/geometry.h"

namespace engine {

class Action;
class KeyDispatcher;
class Node;
class Scheduler;
class TouchDispatcher;

// Steps the actions of every node once per frame (the action manager).
class ActionRunner {
public:
    virtual void addAction(Action* action, Node* target, bool paused) = 0;
    virtual void removeAction(Action* action) = 0;
    virtual void removeActionByTag(int tag, Node* target) = 0;
    virtual void removeAllActionsFromTarget(Node* target) = 0;
    virtual Action* actionByTag(int tag, const Node* target) const = 0;
    virtual std::size_t runningActions(const Node* target) const = 0;
    virtual void pauseTarget(Node* target) = 0;
    virtual void resumeTarget(Node* target) = 0;

protected:
    ~ActionRunner() = default;
};

class Stage {
public:
    // The director, made on first use. Defined with the director.
    static Stage& shared();
    // False before the first use and after process teardown began: a node dying then has
    // nothing left to unregister from.
    static bool exists();

    virtual Scheduler& scheduler() = 0;
    virtual ActionRunner& actionRunner() = 0;
    virtual TouchDispatcher& touchDispatcher() = 0;
    virtual KeyDispatcher& keyDispatcher() = 0;
    virtual Size visibleSize() const = 0;

protected:
    ~Stage() = default;
};

}  // namespace engine
