#pragma once
// The node tree. A node owns its children (it retains them); children are kept ordered by
// z-order, then by arrival. Geometry: position of the anchor point in the parent's space, content
// size, anchor point (fractions of the content size), scale per axis, rotation in degrees
// clockwise.
//
// Adding, removing and reordering children is safe from inside updates, timers, action callbacks
// and input handlers: those systems retain what they call, and tree walks iterate over copies.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

class Action;
class Node;
class Renderer;

// Told when a node it watches moves or is destroyed. A node has at most one; it forgets it only
// when told to, so a watcher that goes first stops watching what it watches.
class NodeWatcher {
public:
    virtual void nodeMoved(Node& node) = 0;
    virtual void nodeGone(Node& node) = 0;

protected:
    ~NodeWatcher() = default;
};

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Geometry.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The uniform scale; meaningful when both axes agree (returns x).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise);
    float rotation() const { return rotation_; }

    // Look.
    virtual void setVisible(bool visible) { visible_ = visible; }
    // A node that clips shows itself and its subtree only inside its content rectangle.
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool clipsToBounds() const { return clipsToBounds_; }
    // Whether a world point lies outside the bounds of this node or an ancestor that clips, so
    // that what would be there is not shown (nor to be touched).
    bool clipsAway(Vec2 worldPoint) const;
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t opacity() const { return opacity_; }
    virtual void setColor(Color3 color) { color_ = color; }
    Color3 color() const { return color_; }

    // None stops the watching.
    void setWatcher(NodeWatcher* watcher) { watcher_ = watcher; }
    NodeWatcher* watcher() const { return watcher_; }

    // Identity.
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }
    int zOrder() const { return zOrder_; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // First child with the tag, in child order.
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // How many times a child came, went or changed its place so far: a watcher of the children
    // tells by it, without comparing them, that they are as they were.
    unsigned long childChanges() const { return childChanges_; }
    Node* parent() const { return parent_; }
    // Moves the child behind its new z-order's siblings, as if it arrived now.
    void reorderChild(Node* child, int zOrder);
    void setZOrder(int zOrder);
    // Cleanup stops the actions and timers of the child and its whole subtree.
    // Careful: the child may be deleted by this call if the parent held the last reference.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    // Stage. A node is running while it is in the tree of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    // After onEnter, once the scene's entry is complete (no transitions: right after onEnter).
    virtual void onEntryTransitionFinished();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // Space conversion.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Transform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // Actions. A node that is not running keeps its actions paused until it enters.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // Scheduling. Timers of a node that is not running wait until it enters.
    void scheduleUpdate(int priority = 0);  // calls update(dt) every frame
    void unscheduleUpdate();
    // From inside update: no more calls until woken (Scheduler::sleepUpdate).
    void sleepUpdate();
    // The seconds of frames missed while asleep (Scheduler::wakeUpdate).
    double wakeUpdate();
    virtual void update(float dt) {}
    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0,
                  unsigned repeat = Scheduler::kForever, float delay = 0);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    void pause();  // timers and actions
    void resume();

    // Drawing: children below z-order 0, this node, the rest. Opacity multiplies down the tree.
    void visit(Renderer& renderer, const Transform& parentToWorld, float parentOpacity);
    // Visible with every ancestor.
    bool shownUpToRoot() const;

protected:
    virtual void draw(Renderer& renderer, const Transform& world, float opacity) {}
    // Before a visible node and its children are drawn: a node that put off work while it could
    // not be seen does it here.
    virtual void prepareToDraw() {}
    Color4 displayedColor(float opacity) const;

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool clipsToBounds_ = false;
    uint8_t opacity_ = 255;
    Color3 color_;
    int tag_ = kNoTag;
    std::string name_;
    int zOrder_ = 0;
    unsigned long arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    unsigned long childChanges_ = 0;
    bool running_ = false;
    bool paused_ = false;
    NodeWatcher* watcher_ = nullptr;
};

}  // namespace engine
