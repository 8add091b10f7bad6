#include "game/core/bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/bubble_down.h"
#include "game/core/color_symbols.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/movement_end.h"
#include "game/core/physics_world.h"
#include "game/core/shot_points.h"
#include "game/core/shot_rules.h"
#include "game/core/world_tags.h"
#include "game/data/gb2_shape_cache.h"
#include "game/data/up_data.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

using engine::Armature;

constexpr float kGridRadius = 1.0f;      // metres: 32 points
constexpr float kReadyRadius = 0.5625f;  // metres: 18 points
constexpr float kRemoveStagger = 0.07f;
constexpr float kHitLaterDelay = 0.2f;
constexpr float kJointFrequency = 2.8f;
constexpr uint16 kCategoryBubble = 0x0002;
constexpr uint16 kCategoryFalling = 0x0004;
constexpr uint16 kMaskFalling = 0xFFFD;  // everything but the bubbles still in play
constexpr const char* kGemShape = "gem";

}  // namespace

Bubble* Bubble::create(const LEVELDATA& entry, MapLayer* map) {
    Bubble* bubble = engine::make<Bubble>();
    return bubble->init(entry, map) ? bubble : nullptr;
}

Bubble* Bubble::create(const BUBBLE_DATA& record, MapLayer* map) {
    Bubble* bubble = engine::make<Bubble>();
    return bubble->init(record, map) ? bubble : nullptr;
}

Bubble* Bubble::createReadyBubble(MapLayer* map) {
    Bubble* bubble = engine::make<Bubble>();
    return bubble->initReadyBubble(map) ? bubble : nullptr;
}

Bubble::~Bubble() {
    removeBody();
    // Last, as the body's contacts may still set a flag of this bubble as they end.
    if (changeNoted_) changed_.erase(std::find(changed_.begin(), changed_.end(), this));
}

void Bubble::stopKeepingChanges() {
    if (--changeKeepers_ == 0) forgetChanges();
}

void Bubble::forgetChanges() {
    for (const Bubble* bubble : changed_) bubble->changeNoted_ = false;
    changed_.clear();
}

bool Bubble::init(const LEVELDATA& entry, MapLayer* map) {
    if (!map) return false;
    data_ = BubbleData::SharedBubbleDate()->GetBubbleDateByKey(entry.key);
    data_.piece = entry.I;
    data_.colorIndex = entry.C;
    levelData_ = entry;
    setRowColIndex(-1, -1);
    mapLayer_ = map;
    return true;
}

bool Bubble::initReadyBubble(MapLayer* map) {
    if (!map || !map->chooseNextBubble(data_)) return false;
    mapLayer_ = map;
    setRowColIndex(-1, -1);
    return true;
}

bool Bubble::init(const BUBBLE_DATA& record, MapLayer* map) {
    if (!map) return false;
    data_ = record;
    setRowColIndex(-1, -1);
    mapLayer_ = map;
    return true;
}

std::string Bubble::armatureName() const {
    return BubbleArmatureName(data_);
}

void Bubble::setArmature(Armature* armature, int zOrder) {
    if (armature_) {
        armature_->setMovementHandler(nullptr);
        armature_->setFrameEventHandler(nullptr);
        removeChild(armature_);
    }
    armature_ = armature;
    if (mapLayer_ && inGrid()) mapLayer_->grid().noteLookChanged(cell());
    if (!armature_) return;
    armature_->setTag(kTagBubbleArmature);
    ShowColorSymbolAsSet(armature_);
    addChild(armature_, zOrder);
    if (body_) body_->GetUserData().pointer = userDataOf(armature_);
}

void Bubble::holdChanged() {
    if (mapLayer_ && inGrid()) mapLayer_->grid().noteHoldChanged(cell());
}

void Bubble::initBody(b2World* world, b2Body* anchor, RowCol cell, bool isGridBubble,
                      ReadySlot slot) {
    isGridBubble_ = isGridBubble;
    world_ = world;
    anchorBody_ = anchor;
    setRowColIndex(cell.row, cell.col);
    readySlot_ = slot;
    const bool drawn = data_.bodyMode == "0" || (data_.bodyMode == "1" && data_.piece == 0);
    if (drawn) {
        const std::string name = armatureName();
        Armature* armature = name.empty() ? nullptr : Armature::create(name);
        if (armature) {
            setArmature(armature, 2);
            armature_->play(name + "_Static");
            createBody();
            if (body_) {
                engine::Vec2 at = toPoints(body_->GetPosition());
                if (inGrid()) at.y -= mapLayer_->offsetY();
                placeArmature(at);
            } else {
                placeArmatureAtCell();
            }
        } else {
            engine::Log::write("bubble \"%s\" has no armature; it is left without a body",
                               data_.key.c_str());
        }
    }
    if (levelData_.F != "N") addFunction();
}

void Bubble::createBody() {
    if (!world_ || body_ || !armature_) return;
    const engine::Vec2 position =
        cell() == kNotInGrid ? mapLayer_->getReadyPos(readySlot_)
                             : mapLayer_->getPosByRowAndCol(getRowIndex(), getColumnIndex());
    const bool round = data_.bodyMode == "0";
    const bool gem = data_.bodyMode == "1" && data_.piece == 0;
    if (!round && !gem) return;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(position);
    def.allowSleep = true;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = (gem || isGridBubble_) ? 1.0f : 0.0f;
    def.userData.pointer = userDataOf(armature_);
    body_ = world_->CreateBody(&def);

    if (round) {
        b2CircleShape circle;
        circle.m_radius = isGridBubble_ ? kGridRadius : kReadyRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = isGridBubble_ ? 1.2f : 0.0f;
        fixture.friction = 0;
        fixture.restitution = isGridBubble_ ? 0.0f : 1.0f;
        fixture.filter.categoryBits = kCategoryBubble;
        fixture.filter.maskBits = 0xFFFF;
        fixture.filter.groupIndex = 0;
        fixture.isSensor = false;
        body_->CreateFixture(&fixture);
    } else {
        GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
        shapes->addFixturesToBody(body_, kGemShape);
        armature_->setAnchorPoint(shapes->anchorPointForShape(kGemShape));
        if (!body_->GetFixtureList()) {
            // Without its shape file the gem cannot touch anything: it hangs as a picture.
            engine::Log::write("no \"%s\" shape for bubble \"%s\"; it is left without a body",
                               kGemShape, data_.key.c_str());
            removeBody();
            return;
        }
    }
    // Box2D 2.4 leaves a dynamic body of zero density without mass, which its solver cannot
    // move (the joints turn it to NaN); the ready bubble's density 0 means a body of 1 kg.
    if (body_->GetMass() <= 0) {
        b2MassData mass;
        mass.mass = 1;
        mass.center.SetZero();
        mass.I = 0;
        body_->SetMassData(&mass);
    }
    placeArmature(position);
    addJoint(position);
}

void Bubble::addJoint(engine::Vec2 position) {
    if (!body_ || !anchorBody_) return;
    hasJoint_ = true;
    const b2Vec2 p = toMetres(position);
    const b2Vec2 c = body_->GetWorldCenter();
    // Four springs from the anchor to the bubble hold it in place and let it wobble when struck.
    const float offsets[4][2] = {{-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (const auto& o : offsets) {
        b2DistanceJointDef def;
        def.Initialize(anchorBody_, body_, p + b2Vec2(0.2f * o[0], 0.2f * o[1]),
                       c + b2Vec2(0.1f * o[0], 0.1f * o[1]));
        // A spring around its rest length, not a rod: no length limits.
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        def.collideConnected = true;
        b2LinearStiffness(def.stiffness, def.damping, kJointFrequency, 0, anchorBody_, body_);
        world_->CreateJoint(&def);
    }
}

void Bubble::removeJoint() {
    if (!body_) return;
    while (b2JointEdge* edge = body_->GetJointList()) world_->DestroyJoint(edge->joint);
}

void Bubble::removeBody() {
    if (!body_) return;
    b2Body* body = body_;
    body_ = nullptr;
    world_->DestroyBody(body);
}

void Bubble::forgetWorld() {
    body_ = nullptr;
    world_ = nullptr;
    anchorBody_ = nullptr;
}

void Bubble::concealBody() {
    if (!body_) return;
    removeJoint();
    removeBody();
    setIsShow(false);
    showLook(false);
}

void Bubble::showBody() {
    if (body_) return;
    setIsShow(true);
    showLook(true);
    isGridBubble_ = true;
    createBody();
}

void Bubble::showBody2() {
    if (body_) return;
    setIsShow(true);
    isGridBubble_ = true;
    createBody();
    // The body is made on the cell with the offset, and so is the armature.
    placeArmatureAtCell();
}

void Bubble::concealWithoutBody() {
    if (body_) return;
    setIsShow(false);
    isGridBubble_ = true;
    showLook(false);
}

void Bubble::showLook(bool shown) {
    if (armature_) armature_->setVisible(shown);
    if (overlay_) overlay_->setVisible(shown);
}

void Bubble::setRowColIndex(int row, int col) {
    setRowIndex(row);
    setColumnIndex(col);
}

void Bubble::placeArmature(engine::Vec2 position) {
    if (armature_) armature_->setPosition(position);
}

engine::Vec2 Bubble::cellPositionInLayer() const {
    engine::Vec2 at = mapLayer_->getPosByRowAndCol(getRowIndex(), getColumnIndex());
    at.y -= mapLayer_->offsetY();
    return at;
}

void Bubble::placeArmatureAtCell() {
    // A launcher or flying bubble has no cell: it stays where it is.
    if (inGrid()) placeArmature(cellPositionInLayer());
}

void Bubble::playThen(const std::string& movement, const std::string& then, bool unlessFlying) {
    if (!armature_) return;
    armature_->play(movement);
    onMovementEnd(armature_, [this, then, unlessFlying](Armature* a) {
        if (unlessFlying && getIsHuoQiuMoving()) return;
        a->setMovementHandler(nullptr);
        a->play(then);
    });
}

void Bubble::playRound() {
    if (getIsHuoQiuMoving() || !armature_) return;
    armature_->play(data_.armName + "_Round");
}

void Bubble::playArmature(const std::string& suffix) {
    if (getIsHuoQiuMoving()) return;
    playThen(data_.armName + "_" + suffix, data_.armName + "_Static", true);
}

void Bubble::playMoving() {
    setIsHuoQiuMoving(true);
    setIsMoving(true);
    if (armature_) armature_->play(data_.armName + "_Moving");
}

void Bubble::playHit() {
    playThen("heidong_Hit", "heidong_Static01", false);
}

void Bubble::playHit01() {
    playThen("heidong_Hit01", "heidong_Static02", false);
}

bool Bubble::reduceLife() {
    if (getLefe() == 1) return false;
    setLefe(getLefe() - 1);
    if (getLefe() == 2) playHit();
    if (getLefe() == 1) playHit01();
    return true;
}

void Bubble::changeToSkill(Skill skill) {
    static const char* const kNames[] = {"fireball", "zhadan", "caiqiu"};
    const char* name = kNames[static_cast<int>(skill)];
    if (Armature* armature = Armature::create(name)) {
        setArmature(armature, 0);
        data_.armName = name;
    } else {
        // Dropping the old look would leave the body pointing at a node that is gone.
        engine::Log::write("skill armature \"%s\" is missing; the bubble keeps its look", name);
    }
    setIsHuoQiu(skill == Skill::HuoQiu);
    setIsZhaDan(skill == Skill::ZhaDan);
    setIsCaiQiu(skill == Skill::CaiQiu);
    if (body_) {
        // A fireball passes through bubbles; the others strike them.
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            f->SetSensor(skill == Skill::HuoQiu);
        }
    }
    playRound();
    setIsSkill(true);
    if (skill != Skill::CaiQiu && parent()) parent()->reorderChild(this, 5001);
}

void Bubble::changeToHuoQiu() {
    changeToSkill(Skill::HuoQiu);
}

void Bubble::changeToZhaDan() {
    changeToSkill(Skill::ZhaDan);
}

void Bubble::changeToCaiQiu() {
    changeToSkill(Skill::CaiQiu);
}

void Bubble::changeBaoshiColor(int colorIndex) {
    data_.colorIndex = colorIndex;
    const std::string name = armatureName();
    Armature* armature = name.empty() ? nullptr : Armature::create(name);
    if (!armature) {
        // Dropping the old look would leave the body pointing at a node that is gone.
        engine::Log::write("gem colour %d has no armature \"%s\"; the gem keeps its look",
                           colorIndex, name.c_str());
        return;
    }
    engine::Vec2 at = armature_ ? armature_->position() : engine::Vec2();
    setArmature(armature, 2);
    placeArmature(at);
}

void Bubble::addFunction() {
    setIsFunction(true);
    const Up_Ddata up = UpData::SharedUpDate()->GetUpDateByKey(levelData_.F);
    Armature* overlay = Armature::create(up.armName);
    if (!overlay || !armature_) return;
    overlay_ = overlay;
    overlay_->setTag(1);
    armature_->addChild(overlay_, 6000);
}

void Bubble::removeYunduo() {
    if (!getIsFunction()) return;
    setIsFunction(false);
    if (overlay_) overlay_->play("yunduo_Remove");
}

void Bubble::removeBubble() {
    if (getIsWaitRemove()) return;
    GameHud* hud = mapLayer_->hud();
    if (hud) hud->sureRemoveBubble(this);
    placeArmatureAtCell();
    if (LevelData::getInstance()->goalType == GoalKind::BottomObjects &&
        mapLayer_->grid().downAt(getRowIndex(), getColumnIndex())) {
        scheduleOnce(
            "playHitLater", [this](float) { playHitLater(); }, kHitLaterDelay);
    }
    setIsWaitRemove(true);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(getIRemoveIndex() * kRemoveStagger),
                                  engine::CallFunc::create([this]() { removeBubbleCallback(); })}));
}

void Bubble::playHitLater() {
    if (BubbleDown* down = mapLayer_->grid().downAt(getRowIndex(), getColumnIndex())) {
        down->playHit();
    }
}

void Bubble::destroyBodyUnlessLightning() {
    setIsRemoving(true);
    if (data_.kind == BubbleKind::Lightning) {
        setIsShanDianRemoving(true);  // it fires from its body during the removal
    } else {
        removeBody();
    }
}

void Bubble::removeBubbleCallback() {
    if (getIsRemoveBack()) return;
    // Keeps this bubble alive through the rules' and the HUD's reactions.
    engine::RefPtr<Bubble> self(this);
    GameHud* hud = mapLayer_->hud();
    ShotRules* rules = mapLayer_->rules();
    placeArmatureAtCell();
    setIsRemoveBack(true);
    if (rules) rules->checkRoundBall(this);

    if (armature_ && hud) {
        const engine::Vec2 at = armature_->position() + engine::Vec2(0, mapLayer_->offsetY());
        switch (data_.kind) {
            case BubbleKind::Ordinary:
            case BubbleKind::Air:
                hud->addScore(data_.kind == BubbleKind::Ordinary ? points::kOrdinaryBubble
                                                                 : points::kAirBubble,
                              at, this);
                hud->musicBubbleRemove();
                break;
            case BubbleKind::Lightning:
                hud->musicLightBubbleSpark();
                break;
            case BubbleKind::Rock:
                hud->musicRockRemove();
                break;
            case BubbleKind::BlackHole:
                hud->addScore(points::kBlackHole, at, this);
                hud->musicBlackHoleBlast();
                break;
            default:
                break;
        }
    }
    if (hud && getIsZhaDan()) hud->musicBombExplode();
    if (hud && getIsHuoQiu()) hud->musicFlameBubble();
    if (body_ && inGrid()) {
        body_->SetTransform(toMetres(mapLayer_->getPosByRowAndCol(getRowIndex(), getColumnIndex())),
                            0);
    }
    setIsWaitRemove(false);
    destroyBodyUnlessLightning();
    if (!armature_) {
        removeFromParent();
        return;
    }
    if (data_.kind == BubbleKind::Lightning && rules) {
        rules->checkLightningBall(this);
        rules->FallBubble(rules->checkFallBubble());
    }
    if (data_.bodyMode == "0" || (data_.bodyMode == "1" && data_.piece == 0)) {
        armature_->play(armatureName() + "_Remove");
        placeArmatureAtCell();
    }
    if (getIsFunction() && overlay_) overlay_->play("yunduo_Remove");
    if (data_.armName == "cat") SoundControl::sharedSoundControl()->playEffect("catsave", false);
    if (data_.kind == BubbleKind::Gem && hud) hud->musicGemBreak();
    armature_->setFrameEventHandler([this](Armature*, const std::string&, int) {
        if (GameHud* h = mapLayer_->hud()) h->showRemoveBubble(this);
    });
    onMovementEnd(armature_, [this](Armature*) { removeCallback(); });
    setTag(kTagRemovingBubble);
    noteChange();  // the tag says as much as a flag
}

void Bubble::removeCallback() {
    if (data_.kind == BubbleKind::Lightning) removeBody();
    if (armature_) {
        armature_->setMovementHandler(nullptr);
        armature_->setFrameEventHandler(nullptr);
    }
    removeFromParent();
}

void Bubble::removeBubble2() {
    destroyBodyUnlessLightning();
    removeFromParent();
}

void Bubble::playSkillRemoval(const std::string& movement) {
    removeBody();
    if (GameHud* hud = mapLayer_->hud()) hud->showRemoveBubble(this);
    if (!armature_) {
        removeFromParent();
        return;
    }
    armature_->play(movement);
    onMovementEnd(armature_, [this](Armature*) { removeCallback(); });
}

void Bubble::removeHuoQiu() {
    setIsRemoving(true);
    playSkillRemoval("fireball_Remove");
    if (GameHud* hud = mapLayer_->hud()) hud->musicFlameBubble();
}

void Bubble::removeZhaDan() {
    setIsRemoving(true);
    playSkillRemoval("zhadan_Remove");
    if (GameHud* hud = mapLayer_->hud()) hud->musicBombExplode();
}

void Bubble::removeCaiQiu() {
    setIsRemove(true);
    playSkillRemoval("caiqiu_Remove");
}

void Bubble::fall(float density, float friction) {
    setIsfall(true);
    setIsRemoving(true);
    removeJoint();
    removeYunduo();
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

void Bubble::fallBubble() {
    fall(100, 10.8f);
    if (!body_) return;
    engine::Random& random = engine::Random::shared();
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

void Bubble::fallBubble2() {
    fall(1000, 5.8f);
}

int Bubble::getBoardRow() const {
    return mapLayer_ ? mapLayer_->grid().firstEmptyRow() : 0;
}

void Bubble::randomColor() {
    bubbleColor_ = static_cast<BUBBLE_COLOR>(engine::Random::shared().next31() % kBubbleColorCount);
}

}  // namespace game
