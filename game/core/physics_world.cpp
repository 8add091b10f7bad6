/*
 * Allocates a level's Box2D world with new, so the caller must delete it.
 */
#include "game/core/physics_world.h"

namespace game {

b2World* CreateLevelWorld() {
    b2World* world = new b2World(b2Vec2(0, kGravityY));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    return world;
}

}  // namespace game
