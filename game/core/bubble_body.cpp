/*
 * Builds one Box2D body for a bubble and changes it in place through its life: sprung to an
 * anchor, falling, or a sensor. Control runs from attach, which supplies the world and the anchor,
 * to create, then addJoint; create uses the world unchecked, so attach must come first. The later
 * operations share the one body pointer and return early while it is null. The body ends in one of
 * two ways: destroy hands it back to a living world, while forgetWorld drops the pointers when the
 * world itself is going.
 */
#include "game/core/bubble_body.h"

#include <cfloat>

#include "engine/armature/armature.h"
#include "engine/base/random.h"
#include "game/core/physics_world.h"
#include "game/data/gb2_shape_cache.h"

namespace game {

namespace {

constexpr float kGridRadius = 1.0f;      // metres: 32 points
constexpr float kReadyRadius = 0.5625f;  // metres: 18 points
constexpr float kJointFrequency = 2.8f;
constexpr uint16 kCategoryBubble = 0x0002;
constexpr uint16 kCategoryFalling = 0x0004;
// Box2D lets two fixtures touch only if each mask accepts the other's category. 0xFFFD & 0x0002 is
// 0, so a falling bubble passes hanging ones although their own mask is 0xFFFF; 0xFFFD & 0x0004 is
// not 0, so falling bubbles still hit each other.
constexpr uint16 kMaskFalling = 0xFFFD;  // everything but the bubbles still in play

}  // namespace

void BubbleBody::attach(b2World* world, b2Body* anchor) {
    world_ = world;
    anchor_ = anchor;
}

bool BubbleBody::create(engine::Vec2 position, bool round, bool gridBubble,
                        engine::Armature* look) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(position);
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    // Only a launcher bubble (round, not in the grid) ignores gravity, so it flies straight; grid
    // bubbles and gems feel it and rely on their springs to stay up.
    def.gravityScale = (!round || gridBubble) ? 1.0f : 0.0f;
    def.userData.pointer = userDataOf(look);
    body_ = world_->CreateBody(&def);

    if (round) {
        b2CircleShape circle;
        circle.m_radius = gridBubble ? kGridRadius : kReadyRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = gridBubble ? 1.2f : 0.0f;
        fixture.friction = 0;
        fixture.restitution = gridBubble ? 0.0f : 1.0f;
        fixture.filter.categoryBits = kCategoryBubble;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        fixture.isSensor = false;
        body_->CreateFixture(&fixture);
    } else {
        GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
        shapes->addFixturesToBody(body_, kGemShape);
        look->setAnchorPoint(shapes->anchorPointForShape(kGemShape));
        if (!body_->GetFixtureList()) {
            destroy();
            return false;
        }
    }
    // Box2D 2.4 leaves a dynamic body of zero density without mass, which its solver cannot
    // move (the joints turn it to NaN); the ready bubble's density 0 means a body of 1 kg.
    if (body_->GetMass() <= 0) {
        b2MassData mass;
        mass.mass = 1;
        mass.center.SetZero();
        // Zero inertia means that contacts and springs cannot turn this body.
        mass.I = 0;
        body_->SetMassData(&mass);
    }
    return true;
}

void BubbleBody::addJoint(engine::Vec2 position) {
    if (!body_ || !anchor_) return;
    hasJoint_ = true;
    const b2Vec2 p = toMetres(position);
    const b2Vec2 c = body_->GetWorldCenter();
    // Four springs from the anchor to the bubble hold it in place and let it wobble when struck.
    const float offsets[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (const auto& o : offsets) {
        b2DistanceJointDef def;
        // Initialize takes the present distance as the rest length, so the body should already be
        // at its place. With both centres together, each spring rests at 0.1 * sqrt(2), about 0.14
        // m.
        def.Initialize(anchor_, body_, p + b2Vec2(0.2f * o[0], 0.2f * o[1]),
                       c + b2Vec2(0.1f * o[0], 0.1f * o[1]));
        // A spring around its rest length, not a rod: no length limits.
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        def.collideConnected = true;
        // Stiffness grows with mass, so create must have settled the mass first. A grid bubble
        // weighs 1.2 * pi, about 3.77 kg, which on a massless (static) anchor gives about 1167
        // N/m; the damping ratio 0 leaves the springs undamped.
        b2LinearStiffness(def.stiffness, def.damping, kJointFrequency, 0, anchor_, body_);
        world_->CreateJoint(&def);
    }
}

void BubbleBody::removeJoint() {
    if (!body_) return;
    while (b2JointEdge* edge = body_->GetJointList()) world_->DestroyJoint(edge->joint);
}

void BubbleBody::destroy() {
    if (!body_) return;
    b2Body* body = body_;
    // Cleared before the call, since DestroyBody can report ended contacts to a listener, which
    // then finds no body here. The joints go with the body.
    body_ = nullptr;
    world_->DestroyBody(body);
}

void BubbleBody::forgetWorld() {
    body_ = nullptr;
    world_ = nullptr;
    anchor_ = nullptr;
}

void BubbleBody::fall(float density, float friction) {
    if (!body_) return;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter;
        filter.categoryBits = kCategoryFalling;
        filter.maskBits = kMaskFalling;
        filter.groupIndex = 0;
        f->SetFilterData(filter);
        f->SetDensity(density);  // the mass is left as it was
        f->SetFriction(friction);
        f->SetRestitution(0.6f);
    }
}

void BubbleBody::pushOff(engine::Random& random) {
    if (!body_) return;
    // Drawn in separate steps to fix the order of the random numbers. With 0.25, 0.75 and 0.5 the
    // pushes are -5, +15 and -40: a net 10 to the right and 40 down.
    const double r1 = random.nextUnit(), r2 = random.nextUnit(), r3 = random.nextUnit();
    const b2Vec2 centre = body_->GetWorldCenter();
    const b2Vec2 pushes[3] = {b2Vec2(static_cast<float>(-20 * r1), 0),
                              b2Vec2(static_cast<float>(20 * r2), 0),
                              b2Vec2(0, static_cast<float>(-30 - 20 * r3))};
    for (const b2Vec2& push : pushes) {
        if (body_->GetType() == b2_dynamicBody) body_->ApplyLinearImpulse(push, centre, true);
    }
    if (body_->GetType() != b2_staticBody) {
        body_->SetAngularVelocity(static_cast<float>(5 * random.nextUnit()));
    }
}

void BubbleBody::setSensor(bool sensor) {
    if (!body_) return;
    // A sensor still reports its contacts but no longer bounces or blocks.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
}

}  // namespace game
