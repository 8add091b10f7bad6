#pragma once
// Runs the actions of every node, once per frame, in the order the targets got their first action.
// Actions are retained while they run; a target is retained while its actions step, so a
// callback may remove its own node (with or without cleanup), stop actions or run new ones.
// Actions added during a frame start stepping on the next frame.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/stage.h"

namespace engine {

class ActionManager final : public ActionRunner {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsFromTarget(Node* target) override;
    Action* actionByTag(int tag, const Node* target) const override;
    std::size_t runningActions(const Node* target) const override;

    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;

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
