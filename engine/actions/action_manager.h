#pragma once
// Runs the actions of every node, once per frame, in the order the targets got their first action.
// Actions are retained while they run; a target is retained while its actions step, so a
// callback may remove its own node (with or without cleanup), stop actions or run new ones.
// Actions added during a frame start stepping on the next frame.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* actionByTag(int tag, const Node* target) const;
    std::size_t runningActions(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Target;
    Target* find(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Target>> targets_;
    std::unordered_map<const Node*, Target*> byNode_;
    bool updating_ = false;
};

}  // namespace engine
