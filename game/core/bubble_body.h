#pragma once
// A bubble's body in the world and the four springs that hold it to its anchor, a part of the
// bubble: made round (a grid or a launcher bubble) or in the gem's shape, made a falling body,
// pushed off as it falls, or a sensor (a fireball passes through bubbles). The bubble owns it
// and destroys the body as it goes; each operation does nothing while there is no body.

#include <box2d/box2d.h>

#include "engine/base/geometry.h"

namespace engine {
class Armature;
class Random;
}  // namespace engine

namespace game {

class BubbleBody {
public:
    static constexpr const char* kGemShape = "gem";

    BubbleBody() = default;
    BubbleBody(const BubbleBody&) = delete;
    BubbleBody& operator=(const BubbleBody&) = delete;

    // The world the body is made in and the body its springs hang from.
    void attach(b2World* world, b2Body* anchor);
    bool inWorld() const { return world_ != nullptr; }
    b2Body* get() const { return body_; }
    bool hasJoint() const { return hasJoint_; }

    // A dynamic body at `position` (points) carrying `look` as its user data: a grid or a
    // launcher bubble's circle when `round`, else the gem's shape from the shape cache, whose
    // anchor point `look` takes. False, and no body, when that shape holds no fixture.
    bool create(engine::Vec2 position, bool round, bool gridBubble, engine::Armature* look);
    void addJoint(engine::Vec2 position);
    void removeJoint();
    void destroy();
    // The map layer's teardown: the world is going, forget the body without touching it.
    void forgetWorld();

    // It touches only what is not a bubble in play, and bounces; its mass is left as it was.
    void fall(float density, float friction);
    // Three pushes at random, sideways and down, and a spin: a cut-off bubble's fall.
    void pushOff(engine::Random& random);
    void setSensor(bool sensor);

private:
    b2World* world_ = nullptr;
    b2Body* anchor_ = nullptr;
    b2Body* body_ = nullptr;
    bool hasJoint_ = false;
};

}  // namespace game
