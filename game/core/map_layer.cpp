/*
 * Builds a level's playing field in the physics world, advances both once a frame and tears them
 * down together. A body's user data leads to the node drawn for it; stepNodes follows that link to
 * copy positions across and to pick out the fireball and the flying bubble, which update then
 * removes. Cell storage is left to grid_, and a bubble's own row and column must match its cell
 * there for it to be taken out again. init must have run before update; the walls and the
 * collector are added by separate calls.
 */
#include "game/core/map_layer.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/bubble.h"
#include "game/core/color_symbols.h"
#include "game/core/contact_listener.h"
#include "game/core/down_layer.h"
#include "game/core/game_hud.h"
#include "game/core/move_layer.h"
#include "game/core/physics_world.h"
#include "game/core/play_field.h"
#include "game/core/shot_rules.h"
#include "game/core/world_tags.h"
#include "game/data/gb2_shape_cache.h"
#include "game/data/level_data.h"

namespace game {

namespace {

constexpr const char* kShapeFiles[] = {"box2d/bubble.plist",
                                       "box2d/gem.plist",
                                       "box2d/jar_gold.plist",
                                       "box2d/jar_green.plist",
                                       "box2d/jar_purple.plist",
                                       "box2d/jar_gold_collide.plist",
                                       "box2d/jar_green_collide.plist",
                                       "box2d/jar_purple_collide.plist"};

// The static lives inside the function, so it is built on first use and can be set before any
// layer exists. It starts empty, and init then leaves rules_ null.
MapLayer::RulesFactory& rulesFactory() {
    static MapLayer::RulesFactory factory;
    return factory;
}

// When a body goes, its fixtures leave every contact list with it.
class FixtureGuard : public b2DestructionListener {
public:
    explicit FixtureGuard(ContactListener* listener) : listener_(listener) {}
    // Box2D calls these for joints and fixtures that go along with their body, not for ones
    // destroyed directly.
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { listener_->forgetFixture(fixture); }

private:
    ContactListener* listener_;
};

// The physics lives in the play field's own points on every screen, so a wide or a tall frame
// (the field centred across, room above it) does the same float arithmetic as a 9:16 one.
b2Body* createAnchorBody(b2World* world) {
    const engine::Size field{kPlayFieldWidth, kPlayFieldHeight};
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = toMetres({field.width / 2, field.height / 2});
    def.allowSleep = false;
    def.awake = true;
    b2Body* body = world->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(field.width / 2 / kWorldPointsPerMetre, field.height / 2 / kWorldPointsPerMetre);
    b2FixtureDef fixture;
    fixture.shape = &box;
    // The box covers the whole field, so it has to be a sensor: a solid one would push away
    // everything inside it.
    fixture.isSensor = true;
    fixture.density = 0.1f;
    fixture.friction = 0.9f;
    fixture.restitution = 0.1f;
    fixture.filter.categoryBits = 0x0002;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = -1;
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

void MapLayer::setRulesFactory(RulesFactory factory) {
    rulesFactory() = std::move(factory);
}

// From init on the layer owns the world and deletes it in its destructor, so the caller must not
// delete it as well.
MapLayer* MapLayer::create(int level, GameshooterScene* scene, b2World* world) {
    if (!world) return nullptr;
    MapLayer* layer = engine::make<MapLayer>();
    return layer->init(level, scene, world) ? layer : nullptr;
}

MapLayer::~MapLayer() {
    // The world goes with this layer: whatever still has a body in it must not reach for it.
    detachBubblesFromWorld();
    // The children go while the world still exists, and only after the bubbles were told to forget
    // it: the walk over the bodies reads nodes through user data, which would dangle once the
    // nodes are gone.
    removeAllChildren();
    if (world_) {
        world_->SetContactListener(nullptr);
        world_->SetDestructionListener(nullptr);
    }
    delete world_;
    delete contactListener_;
    delete destructionListener_;
}

// A hanging bubble with a body is reached by both the body walk and the list, so forgetWorld has
// to bear repeated calls. The world is null if init never ran.
void MapLayer::detachBubblesFromWorld() {
    if (!world_) return;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOf(body);
        // The user data is the bubble's armature, not the bubble, which is found as the armature's
        // parent.
        if (!node || node->tag() != kTagBubbleArmature) continue;
        if (Bubble* bubble = dynamic_cast<Bubble*>(node->parent())) bubble->forgetWorld();
    }
    // Bubbles without a body still know the world.
    for (Bubble* bubble : grid_.bubbleList()) bubble->forgetWorld();
    for (Bubble* bubble : {getShootingBubble(), getReadyBubble(), getNextBubble()}) {
        if (bubble) bubble->forgetWorld();
    }
}

bool MapLayer::init(int level, GameshooterScene* scene, b2World* world) {
    world_ = world;
    gameScene_ = scene;
    setTargetCell(kNotInGrid);

    bubbleLayer_ = engine::Layer::create();
    addChild(bubbleLayer_, kZBubbleLayer);

    GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
    // The cache is shared between levels, so it is emptied before this level's shapes are added.
    shapes->reset();
    LevelData::getInstance()->InitLveleData(level);
    for (const char* file : kShapeFiles) shapes->addShapesWithFile(file);
    DownLayer::readAhead();

    initBox2d();

    shooter_ = engine::PictureNode::create(kLauncherPicture);
    shooter_->setPosition(playFieldWidth() / 2, kLauncherY);
    addChild(shooter_, 0);

    grid_.clear();

    moveLayer_ = MoveLayer::create(this);
    addChild(moveLayer_, kZMoveLayer);
    if (RulesFactory& factory = rulesFactory()) rules_ = factory(this);
    lineContainer_ = LineContainer::create();
    addChild(lineContainer_);
    lineContainer_->SetMapLayer(this);

    // Only the layer is shifted. Its children and the bodies keep field coordinates, so physics
    // and grid need no correction for a wide screen.
    setPosition(fieldShift(), 0);
    return true;
}

float MapLayer::playFieldWidth() const {
    return kPlayFieldWidth;
}

float MapLayer::fieldShift() const {
    return PlayFieldOrigin().x;
}

void MapLayer::initBox2d() {
    contactListener_ = new ContactListener();
    contactListener_->SetGameScene(gameScene_);
    contactListener_->SetMapLayer(this);
    world_->SetContactListener(contactListener_);
    destructionListener_ = new FixtureGuard(contactListener_);
    world_->SetDestructionListener(destructionListener_);

    gridAnchorBody_ = createAnchorBody(world_);
    readyAnchorBody_ = createAnchorBody(world_);

    engine::PictureNode* top = engine::PictureNode::create(kCeilingPicture);
    top->setTag(kTagCeiling);
    addChild(top, 0);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The box is one metre high and its centre lies half a metre above the field's top, so its
    // lower face is level with that top.
    def.position.Set(playFieldWidth() / 2 / kWorldPointsPerMetre,
                     std::floor(kPlayFieldHeight) / kWorldPointsPerMetre + 0.5f);
    def.userData.pointer = userDataOf(top);
    ceilingBody_ = world_->CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox((playFieldWidth() - 10) / 2 / kWorldPointsPerMetre, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 2000;
    fixture.friction = 0;
    fixture.restitution = 0;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    ceilingBody_->CreateFixture(&fixture);
    top->setPosition(toPoints(ceilingBody_->GetPosition()));

    world_->SetAllowSleeping(true);

    // The weld keeps the dynamic ceiling fixed to gridAnchorBody_, so it follows when that anchor
    // moves. Initialize records the present poses, so both bodies must already be in place.
    b2WeldJointDef weld;
    weld.Initialize(gridAnchorBody_, ceilingBody_, ceilingBody_->GetWorldCenter());
    world_->CreateJoint(&weld);
}

// Call this once: each call creates another body and boundsBody_ keeps only the newest.
void MapLayer::setBroundBox() {
    const float height = std::floor(kPlayFieldHeight);
    const float wallX = playFieldWidth();
    b2BodyDef def;
    def.position.Set(0, 0);
    boundsBody_ = world_->CreateBody(&def);

    auto edge = [this](engine::Vec2 from, engine::Vec2 to, bool wall) {
        b2EdgeShape shape;
        shape.SetTwoSided(toMetres(from), toMetres(to));
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 0;
        fixture.friction = 0.2f;
        fixture.restitution = 0;
        fixture.filter.categoryBits = 0x0001;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        // Walls carry a tagged marker in the fixture's user data and the floor carries none, which
        // lets a contact tell them apart. The body itself has no node, so stepNodes passes over
        // it.
        if (wall) {
            engine::Node* marker = engine::Node::create();
            marker->setTag(kTagWall);
            addChild(marker, 0);
            fixture.userData.pointer = userDataOf(marker);
        }
        boundsBody_->CreateFixture(&fixture);
    };
    edge({0, 0}, {wallX, 0}, false);
    edge({0, 10 * height}, {0, 0}, true);
    edge({wallX, 10 * height}, {wallX, 0}, true);
}

void MapLayer::initDownLayer() {
    DownLayer* collector = DownLayer::create(this);
    addChild(collector);
    collector_ = collector;
}

// ---- the frame ----

void MapLayer::update(float dt) {
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    bool anyMoving = false;
    Bubble* fireball = nullptr;
    Bubble* flying = nullptr;
    stepNodes(anyMoving, fireball, flying);
    holdShotSpeed(flying);

    const float topLimit = guideTopLimit();
    // A fireball goes at the height where the aim guide ends, lower than the 50 points above the
    // field at which any other flying bubble is dropped.
    if (fireball && fireball->armature() && fireball->armature()->position().y > topLimit) {
        takeOutOfGrid(fireball);
        fireball->removeHuoQiu();
        contactListener_->fireballList.clear();
    }
    if (flying && flying->armature() && flying->armature()->position().y > kPlayFieldHeight + 50) {
        // Past the top of the field: it hit nothing.
        flying->removeBubble2();
    }
    // The flag holds what stepNodes saw before the removals above, so the frame that drops a lost
    // shot still counts as moving.
    bubbleMoving_ = anyMoving;

    moveLayer_->update(dt);
    if (rules_) rules_->update(dt);
    lineContainer_->upLine();
    upExchangeReadyBubble(dt);
    upReadyBubble(dt);
}

// This walk only reports the fireball and the flying bubble, the last found of each. Removing one
// here could destroy the body whose GetNext the loop needs.
void MapLayer::stepNodes(bool& anyMoving, Bubble*& fireball, Bubble*& flying) {
    const float offset = offsetY();
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        engine::Node* node = nodeOf(body);
        if (!node) continue;
        body->SetSleepingAllowed(true);
        // While this action runs it moves the node itself, so the body's position must not
        // overwrite it. Such a bubble also counts as neither moving nor flying in this frame.
        if (node->actionByTag(kActionTagReadyMove)) continue;
        Bubble* bubble =
            node->tag() == kTagBubbleArmature ? dynamic_cast<Bubble*>(node->parent()) : nullptr;
        engine::Vec2 at = toPoints(body->GetPosition());
        if (!bubble) {
            node->setPosition(at);
            continue;
        }
        // A hanging bubble's node gets the body's height less the scroll offset: a body at 900
        // points with an offset of 100 puts the node at 800.
        if (bubble->inGrid()) at.y -= offset;
        node->setPosition(at);
        if (bubble->getIsSleep()) body->SetAwake(false);
        // Box2D gives counter-clockwise radians and the node takes degrees of the opposite sign,
        // so a quarter turn of 1.5708 becomes -90.
        if (bubble->getIsfall()) node->setRotation(-body->GetAngle() * 57.29578f);
        if (bubble->getIsMoving()) anyMoving = true;
        if (bubble->getIsHuoQiu()) fireball = bubble;
        if (!bubble->inGrid() && bubble->getIsMoving()) flying = bubble;
        node->setVisible(isCompleted_ || bubble->getIsReadyShow());
    }
}

// Scales the velocity back to the shot speed after each step without changing its direction: at 50
// m/s, (3, 4) with length 5 becomes (30, 40). A zero velocity has no direction and would divide by
// zero, so it is left alone.
void MapLayer::holdShotSpeed(Bubble* flying) {
    if (!flying || !flying->getIsShootBubble() || !flying->GetBody()) return;
    b2Body* body = flying->GetBody();
    const b2Vec2 velocity = body->GetLinearVelocity();
    const float speed = velocity.Length();
    if (speed <= 0) return;
    body->SetLinearVelocity((kShotSpeed / speed) * velocity);  // wakes the body
}

// ---- touches ----

engine::Vec2 MapLayer::snapToTouchGrid(engine::Vec2 fieldPoint) {
    // With a power of two the division is exact in float at field coordinates. For example,
    // 100.003 gives 25600.768, rounds to 25601 and comes back as 100.00390625.
    constexpr float kSteps = 256;
    return {std::round(fieldPoint.x * kSteps) / kSteps, std::round(fieldPoint.y * kSteps) / kSteps};
}

engine::Vec2 MapLayer::toField(const engine::Touch& touch) const {
    // The shift comes off before snapping, so the rounding also absorbs the float error of the
    // subtraction.
    return snapToTouchGrid(touch.location - engine::Vec2(fieldShift(), 0));
}

// ---- grid ----

engine::Vec2 MapLayer::getPosByRowAndCol(int row, int col) const {
    return grid_.getPosByRowAndCol(row, col);
}

RowCol MapLayer::GetRowColByPos(int x, int y) const {
    return grid_.GetRowColByPos(x, y);
}

void MapLayer::showColorSymbols(bool shown) {
    // Bubbles hang on the bubble layer or, in the launcher and in flight, on this one.
    for (engine::Node* layer : {static_cast<engine::Node*>(this), bubbleLayer_}) {
        if (!layer) continue;
        for (engine::Node* child : layer->children()) {
            if (auto* bubble = dynamic_cast<Bubble*>(child))
                ShowColorSymbol(bubble->armature(), shown);
        }
    }
    // The dots are plain pictures, not bubbles, so the loop above misses them.
    lineContainer_->showSymbols(shown);
}

bool MapLayer::GetRowColIsNullByPos(int x, int y) const {
    return game::GetRowColIsNullByPos(grid_, *this, MapGrid::fieldHeight(), x, y);
}

bool MapLayer::placeInGrid(Bubble* bubble, RowCol cell) {
    // A refused cell returns before the bubble is touched, so its old row and column stay as they
    // were.
    if (!grid_.placeBubble(cell, bubble)) return false;
    bubble->setRowColIndex(cell.row, cell.col);
    return true;
}

void MapLayer::takeOutOfGrid(Bubble* bubble) {
    grid_.takeOutBubble(bubble->cell(), bubble);
    // takeOutBubble has already erased one entry. This erases a second, which exists if the bubble
    // was placed again in its own cell, since placeBubble appends each time.
    grid_.eraseFromList(bubble);
}

RowCol MapLayer::getTargetCell() const {
    return {static_cast<int32_t>(targetRow_), static_cast<int32_t>(targetCol_)};
}

void MapLayer::setTargetCell(RowCol cell) {
    targetRow_ = static_cast<float>(cell.row);
    targetCol_ = static_cast<float>(cell.col);
}

engine::Vec2 MapLayer::getReadyPos(ReadySlot slot) const {
    if (!shooter_) return {};
    return readySlotPosition(slot, shooter_->position(), shooter_->contentSize().width);
}

float MapLayer::upPanelHeight() const {
    return hud_ ? hud_->getUpPannelSize().height : 0;
}

float MapLayer::guideTopLimit() const {
    // The top panel covers the field's top band on every screen (above the field, a taller
    // screen shows the background down to that band), so the guide stops short of it alike.
    return kPlayFieldHeight - upPanelHeight() - 35;
}

bool MapLayer::isFireballReady() const {
    const Bubble* ready = getReadyBubble();
    return ready && ready->getIsHuoQiu();
}

ObstacleView MapLayer::describeObstacle(const Bubble* bubble) const {
    ObstacleView view;
    const BUBBLE_DATA& data = bubble->data();
    view.counted = data.kind != BubbleKind::Air && bubble->hasJoint();
    view.spreads = data.armFileCount > 0 || data.kind == BubbleKind::Gem;
    // stepNodes moves the armature and not the bubble node, so the armature has the position on
    // screen; the bubble's own is the fallback without one.
    view.nodePosition = bubble->armature() ? bubble->armature()->position() : bubble->position();
    view.cell = bubble->cell();
    return view;
}

}  // namespace game
