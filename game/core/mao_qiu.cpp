/*
 * Runs one furball from creation to removal: a static body, a holder node tied to it through the
 * body's user data, and an armature under the holder that is swapped whenever the level changes. A
 * hit arrives in `addScore`, which counts the bounce on the bubble itself, hands the points to the
 * HUD and plays the hit movement. Removal destroys the body first and lets the armature play out
 * before the node leaves its parent.
 */
#include "game/core/mao_qiu.h"

#include "engine/base/ref.h"
#include "game/core/bubble.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/movement_end.h"
#include "game/core/physics_world.h"
#include "game/core/shot_points.h"
#include "game/core/shot_rules.h"

namespace game {

namespace {

using engine::Armature;

constexpr engine::Vec2 kSlots[MaoQiu::kSlotCount] = {{100, 300}, {210, 250}, {250, 340},
                                                     {470, 250}, {540, 350}, {620, 260}};
constexpr const char* kArmatureByLevel[] = {"maoqiu_lan", "maoqiu_huang", "maoqiu_hong"};
constexpr int kArmatureTag = 1;
constexpr int kArmatureZ = 2;

const char* armatureOfLevel(int level) {
    // Not range-checked: callers must pass 1 to 3.
    return kArmatureByLevel[level - 1];
}

// The points of one bounce before the bounce count multiplies them.
int basePoints(int level, int comboCount) {
    // `setlevel` accepts any number, so a level outside the table scores nothing instead of
    // reading past it.
    if (level < 1 || level > 3) return 0;
    const points::FurballBounce& bounce = points::kFurballBounce[level - 1];
    return comboCount >= points::kFurballComboFrom ? bounce.combo : bounce.plain;
}

}  // namespace

engine::Vec2 MaoQiu::slotPosition(int slot) {
    return kSlots[slot];
}

MaoQiu* MaoQiu::create(int slot, MapLayer* map) {
    MaoQiu* furball = engine::make<MaoQiu>();
    return furball->init(slot, map) ? furball : nullptr;
}

bool MaoQiu::init(int slot, MapLayer* map) {
    if (!map || slot < 0 || slot >= kSlotCount) return false;
    map_ = map;
    world_ = map->world();
    slot_ = slot;
    level_ = 1;
    holder_ = engine::Node::create();
    holder_->setTag(kTagFurball);
    holder_->setPosition(slotPosition(slot));
    addChild(holder_);
    setArmature(armatureOfLevel(level_));
    // Needs the holder, whose address goes into the body's user data.
    createBody();
    playArmature("Add");
    return true;
}

void MaoQiu::createBody() {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(slotPosition(slot_));
    def.userData.pointer = userDataOf(holder_);
    body_ = world_->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kBodyRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.2f;
    fixture.friction = 0;
    fixture.restitution = 0.8f;
    fixture.isSensor = false;
    // Only falling bubbles (category 4) bounce off it; shots and grid bubbles pass.
    fixture.filter.categoryBits = 0x0004;
    // Every category but 0x0002, the one the map layer's anchor bodies carry.
    fixture.filter.maskBits = 0xFFFD;
    fixture.filter.groupIndex = 0;
    body_->CreateFixture(&fixture);
}

void MaoQiu::setArmature(const std::string& name) {
    if (armature_) {
        // Cleared first, so the outgoing armature cannot start another movement through its old
        // handler.
        armature_->setMovementHandler(nullptr);
        holder_->removeChild(armature_);
    }
    // A missing armature logs a line; the furball then scores and grows unseen.
    armature_ = Armature::create(name);
    if (armature_) holder_->addChild(armature_, kArmatureZ, kArmatureTag);
}

void MaoQiu::playArmature(const std::string& name) {
    if (!armature_) return;
    armature_->play(armature_->armatureName() + "_" + name);
    onMovementEnd(armature_, [](Armature* a) {
        // The handler drops itself before the loop starts, otherwise the end of "_Static" would
        // call it again.
        a->setMovementHandler(nullptr);
        a->play(a->armatureName() + "_Static");
    });
}

void MaoQiu::playHit() {
    playArmature("Hit");
}

void MaoQiu::addLevel() {
    if (level_ < 1 || level_ >= 3) return;
    ++level_;
    setArmature(armatureOfLevel(level_));
    playArmature("Add");
}

void MaoQiu::changeToHong() {
    // Read before the level is overwritten, as the choice of movement below depends on it.
    const bool wasBlue = level_ == 1;
    level_ = 3;
    setArmature(armatureOfLevel(level_));
    playArmature(wasBlue ? "Add02" : "Add");
}

void MaoQiu::addScore(Bubble* bubble) {
    if (!bubble) return;
    const int bounces = bubble->getNum() + 1;
    // The count lives on the bubble, so bounces off different furballs add up, and it rises even
    // when there is no HUD to take the points.
    bubble->setNum(bounces);
    ShotRules* rules = map_->rules();
    const int comboCount = rules ? rules->getComboCount() : 0;
    // With a base of b the third bounce gives 3b, and the fourth 4b doubled, so 8b.
    const int points = basePoints(level_, comboCount) * bounces * (bounces >= 4 ? 2 : 1);
    if (GameHud* hud = map_->hud()) {
        hud->addBigScore(points, holder_->position());
        hud->musicCollideMao(this);
    }
    playHit();
}

void MaoQiu::removeBody() {
    // A second call, with the body already gone, takes the node away instead.
    if (!body_) {
        removeFromParent();
        return;
    }
    while (b2JointEdge* edge = body_->GetJointList()) world_->DestroyJoint(edge->joint);
    world_->DestroyBody(body_);
    body_ = nullptr;
}

void MaoQiu::removeMaoQiu() {
    engine::RefPtr<MaoQiu> self(this);  // leaving the parent may drop the last reference
    removeBody();
    // `removeBody` has already taken the furball off its parent if there was no body, and then
    // there is nothing left to play.
    if (!parent()) return;
    if (!armature_ || !armature_->play(armature_->armatureName() + "_Remove")) {
        removeFromParent();  // nothing to see through
        return;
    }
    onMovementEnd(armature_, [this](Armature* a) {
        a->setMovementHandler(nullptr);
        removeFromParent();
    });
}

}  // namespace game
