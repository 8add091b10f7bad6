/*
 * Keeps the tree of nodes: who owns whom, in what order they draw, and when they run. A parent
 * holds one reference to each child and keeps its children sorted by z order, which drawing relies
 * on. Entering and leaving spread down the tree and resume or pause each node's scheduled
 * callbacks and actions, which live in the shared stage. Handlers may change the tree while it is
 * being walked, so these walks go over counted copies of the child list.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/portable_math.h"
#include "engine/render/renderer.h"
#include "engine/scene/stage.h"

namespace engine {

namespace {
unsigned long g_arrivals = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

Scheduler& scheduler() {
    return Stage::shared().scheduler();
}
ActionRunner& actions() {
    return Stage::shared().actionRunner();
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children lose their parent first, so nothing below can reach back into a dying node.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The scheduler and the action runner belong to the stage, so they are reached just while it
    // exists.
    if (Stage::exists()) {
        actions().removeAllActionsFromTarget(this);
        scheduler().unscheduleAll(this);
    }
    // By now the derived parts of the node are destroyed, so a virtual call made by the watcher
    // reaches Node's own version.
    if (watcher_) watcher_->nodeGone(*this);
}

void Node::setPosition(Vec2 position) {
    position_ = position;
    if (watcher_) watcher_->nodeMoved(*this);
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
}
void Node::setContentSize(Size size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0);
}
void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is left where it is, not moved; it must be removed from
    // there first.
    if (!child || child == this || child->parent_) return;  // a node has one parent
    // This reference is given back in detachChild or in the parent's destructor.
    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    // Under a parent that is not running, the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEntryTransitionFinished();
    }
}

void Node::insertChild(Node* child) {
    child->arrival_ = ++g_arrivals;
    // upper_bound places the child after those of equal z order, so later arrivals draw on top: a
    // new 0 among 0, 0, 1 goes in just before the 1.
    auto at =
        std::upper_bound(children_.begin(), children_.end(), child,
                         [](const Node* a, const Node* b) { return a->zOrder_ < b->zOrder_; });
    children_.insert(at, child);
    ++childChanges_;
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The parent's reference stays with the child through the move, so there is no retain or
    // release. Even with an unchanged z order the child becomes the last among its equals.
    children_.erase(it);
    child->zOrder_ = zOrder;
    insertChild(child);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    RefPtr<Node> keep(child);  // onExit and cleanup run on a live node
    // The parent link is still set during onExit and cleanup, so handlers can look upwards.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have removed the child already (a handler removing itself).
    it = std::find(children_.begin(), children_.end(), child);
    // If the child is already gone, its reference was released then, and a second release would
    // take one that the parent does not own.
    if (it == children_.end()) return;
    children_.erase(it);
    ++childChanges_;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(childByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> copy = children_;
    for (Node* child : copy) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::onEnter() {
    // Set before the children are visited, so a child that a handler adds here is entered by
    // addChild itself; it is missing from the copy below.
    running_ = true;
    // A node paused by hand stays paused when it enters, until resume is called.
    if (!paused_) {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
    }
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy) {
        // An earlier sibling's handler may have removed this child, or removed it and added it
        // back, in which case it is running already.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEntryTransitionFinished() {
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy) {
        if (child->parent_ == this) child->onEntryTransitionFinished();
    }
}

void Node::onExit() {
    running_ = false;
    // Callbacks and actions are paused, not dropped, so a node removed without cleanup can go on
    // with them when it enters again.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> copy(children_.begin(), children_.end());
    for (auto& child : copy) child->cleanup();
}

Transform Node::nodeToParentTransform() const {
    // parent <- translate(position) * rotate * scale * translate(-anchor in points)
    float radians = -rotation_ * kDegreesToRadians;  // clockwise on screen with y up
    float cs = portableCos(radians), sn = portableSin(radians);
    Transform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Moves the anchor, not the corner, onto the position. A 100 by 40 node with anchor (0.5, 0.5)
    // at (200, 100), unscaled and unturned, has its corner at (150, 80).
    Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor's transform goes outside what has been gathered so far, so the point passes
    // through the nearest parent first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().then(t);
    return t;
}

Transform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}
Vec2 Node::convertToWorldSpace(Vec2 p) const {
    return nodeToWorldTransform().apply(p);
}
Vec2 Node::convertToNodeSpace(Vec2 p) const {
    return worldToNodeTransform().apply(p);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node that is off stage or paused starts paused; onEnter or resume sets
    // it going.
    actions().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
Action* Node::actionByTag(int tag) const {
    return actions().actionByTag(tag, this);
}
std::size_t Node::runningActionCount() const {
    return actions().runningActions(this);
}

void Node::scheduleUpdate(int priority) {
    if (!running_ || paused_) scheduler().pauseTarget(this);
    // The callback holds a bare pointer to the node, which is why the destructor unschedules
    // everything.
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::sleepUpdate() {
    scheduler().sleepUpdate(this);
}

double Node::wakeUpdate() {
    return scheduler().wakeUpdate(this);
}

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval,
                    unsigned repeat, float delay) {
    if (!running_ || paused_) scheduler().pauseTarget(this);
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    // Shares its keys with schedule, so unschedule with the same key cancels it.
    schedule(key, std::move(callback), 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}
void Node::unscheduleAll() {
    scheduler().unscheduleAll(this);
}

void Node::pause() {
    // Kept apart from running_, so that onEnter can tell a node paused by hand. Children are not
    // paused with it.
    paused_ = true;
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Off stage just the flag is cleared, and the next onEnter does the resuming.
    if (!running_) return;
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

Color4 Node::displayedColor(float opacity) const {
    // The alpha comes from the combined opacity, expected in 0 to 1, and not from color_.a: 0.5
    // gives 127.5, rounded to 128.
    return {color_.r, color_.g, color_.b, static_cast<uint8_t>(std::lround(opacity * 255.0f))};
}

bool Node::clipsAway(Vec2 worldPoint) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->clipsToBounds_) continue;
        const Size size = node->contentSize_;
        // Each clipping node is tested in its own space, so its rotation and scale are taken into
        // account.
        if (!Rect(0, 0, size.width, size.height).contains(node->convertToNodeSpace(worldPoint))) {
            return true;
        }
    }
    return false;
}

bool Node::shownUpToRoot() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

void Node::visit(Renderer& renderer, const Transform& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    // Runs before the transform, opacity and children are read, so changes made here show in this
    // same frame.
    prepareToDraw();
    Transform world = parentToWorld.then(nodeToParentTransform());
    // Opacities multiply down the tree: 128 under a parent at 0.5 gives about 0.25.
    float opacity = parentOpacity * (opacity_ / 255.0f);
    if (clipsToBounds_) {
        renderer.pushClip(world.apply(Rect(0, 0, contentSize_.width, contentSize_.height)));
    }
    std::size_t i = 0;
    // Children of negative z order lie behind the node's own drawing. With -1, 0 and 2, the order
    // is -1, the node, 0, 2; the second loop goes on from where this one stopped.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world, opacity);
    }
    draw(renderer, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, opacity);
    if (clipsToBounds_) renderer.popClip();
}

}  // namespace engine
