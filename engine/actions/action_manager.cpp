/*
 * Steps the running actions of each node from targets_, a list in starting order, while byNode_
 * finds the same entries by node. Removing an action only empties its slot; compact sweeps empty
 * slots and entries when no update is running. Callbacks can therefore add and remove actions
 * while update walks the lists by index.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace engine {

// Held through unique_ptr, so its address stays the same when targets_ grows and byNode_ can point
// to it. live counts the filled slots. The node is not retained here; update does that while it
// steps the actions.
struct ActionManager::Target {
    Node* node = nullptr;
    bool paused = false;
    std::vector<RefPtr<Action>> actions;  // null slots are removed actions, compacted later
    std::size_t live = 0;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = byNode_.find(node);
    return it == byNode_.end() ? nullptr : it->second;
}

// `paused` counts only when the node has no live action; otherwise the new action follows the
// entry's present state.
void ActionManager::addAction(Action* action, Node* node, bool paused) {
    if (!action || !node) return;
    Target* target = find(node);
    if (!target) {
        targets_.push_back(std::make_unique<Target>());
        target = targets_.back().get();
        target->node = node;
        target->paused = paused;
        byNode_[node] = target;
    } else if (target->live == 0) {
        target->paused = paused;  // an emptied entry waiting for compaction
    }
    target->actions.emplace_back(action);
    ++target->live;
    action->startWithTarget(node);
}

// A stopped action has a null target, for which there is no entry, so removing it again does
// nothing.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Target* target = find(action->target());
    if (!target) return;
    for (auto& slot : target->actions) {
        if (slot.get() == action) {
            // Keeps the action alive through stop after its slot has let go of it.
            RefPtr<Action> keep = slot;
            slot = nullptr;
            --target->live;
            keep->stop();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* node) {
    if (Action* action = actionByTag(tag, node)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* node) {
    Target* target = find(node);
    if (!target) return;
    for (auto& slot : target->actions) {
        if (!slot) continue;
        RefPtr<Action> keep = slot;
        slot = nullptr;
        --target->live;
        keep->stop();
    }
    if (!updating_) compact();
}

Action* ActionManager::actionByTag(int tag, const Node* node) const {
    Target* target = find(node);
    // kNoTag is shared by untagged actions, so it matches none of them.
    if (!target || tag == Action::kNoTag) return nullptr;
    for (const auto& slot : target->actions) {
        if (slot && slot->tag() == tag) return slot.get();
    }
    return nullptr;
}

std::size_t ActionManager::runningActions(const Node* node) const {
    Target* target = find(node);
    return target ? target->live : 0;
}

void ActionManager::pauseTarget(Node* node) {
    if (Target* target = find(node)) target->paused = true;
}

void ActionManager::resumeTarget(Node* node) {
    if (Target* target = find(node)) target->paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Both counts are taken up front, so whatever a callback adds waits for the next frame.
    const std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        Target* target = targets_[t].get();
        if (target->paused || target->live == 0) continue;
        RefPtr<Node> keepNode(target->node);
        const std::size_t actionCount = target->actions.size();
        for (std::size_t i = 0; i < actionCount && !target->paused; ++i) {
            RefPtr<Action> action = target->actions[i];
            if (!action) continue;
            action->step(dt);
            // The step may have removed its own action. The slot is then null and live already
            // lowered, so doing it again would miscount and stop the action twice.
            if (action->isDone() && target->actions[i] == action.get()) {
                target->actions[i] = nullptr;
                --target->live;
                action->stop();
            }
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    for (auto& target : targets_) {
        auto& a = target->actions;
        a.erase(std::remove_if(a.begin(), a.end(), [](const RefPtr<Action>& p) { return !p; }),
                a.end());
    }
    auto gone = [this](const std::unique_ptr<Target>& t) {
        if (t->live != 0) return false;
        // The index entry must go with the list entry, or byNode_ would point to a freed Target.
        byNode_.erase(t->node);
        return true;
    };
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), gone), targets_.end());
}

}  // namespace engine
