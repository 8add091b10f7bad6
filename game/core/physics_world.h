#pragma once
// The physics world of a level: its settings and the conversions between points and metres.
// The world uses the map layer's axes at 32 points per metre.

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace game {

constexpr float kWorldPointsPerMetre = 32;
constexpr float kGravityY = -15;
constexpr int kVelocityIterations = 12;
constexpr int kPositionIterations = 1;
// A fired bubble always flies at this speed, in metres per second (1600 points per second).
constexpr float kShotSpeed = 50;

inline b2Vec2 toMetres(engine::Vec2 points) {
    return {points.x / kWorldPointsPerMetre, points.y / kWorldPointsPerMetre};
}
inline engine::Vec2 toPoints(const b2Vec2& metres) {
    return {metres.x * kWorldPointsPerMetre, metres.y * kWorldPointsPerMetre};
}

// Body and fixture user data hold a node in their pointer field, which Box2D 2.4 types as an
// integer. (It offers the user data only through non-const accessors; reading it changes nothing.)
inline engine::Node* nodeOfUserData(uintptr_t pointer) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D's field; it only ever holds a node's address
    return reinterpret_cast<engine::Node*>(pointer);
}
inline engine::Node* nodeOf(const b2Body* body) {
    return body ? nodeOfUserData(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}
inline engine::Node* nodeOf(const b2Fixture* fixture) {
    return fixture ? nodeOfUserData(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                   : nullptr;
}
inline uintptr_t userDataOf(engine::Node* node) {
    return reinterpret_cast<uintptr_t>(node);
}

// A new world with gravity (0, -15), sleeping allowed and continuous collision on.
b2World* CreateLevelWorld();

}  // namespace game
