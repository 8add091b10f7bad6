/*
 * Runs a firing slot and a waiting slot through shot, reload and swap. Releasing a touch calls
 * fire, which sends the bubble off and has createReadyBubble promote the waiting one;
 * upReadyBubble then polls until that bubble has arrived, fixes it in place and loads a neighbour.
 * A swap goes from exchangeReadyBubble through upExchangeReadyBubble to finishSwap. Actions move
 * the picture (the armature) and the physics body is made to follow, with the ready-move flag
 * marking the time in between. launcherBusy_ bars shots and swaps meanwhile, so both update
 * methods must keep being called.
 */
#include "game/core/launcher.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/portable_math.h"
#include "engine/base/random.h"
#include "game/core/bubble.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/move_layer.h"
#include "game/core/physics_world.h"
#include "game/core/shot_rules.h"
#include "game/core/world_tags.h"
#include "game/data/level_data.h"

namespace game {

namespace {

constexpr float kSlotMove = 0.2f;
constexpr float kGrowBack = 0.3f;
// This pause and the next run as tagged actions on the bubble itself, where they hold off a swap
// but not a shot.
constexpr float kLoadedPause = 0.5f;
constexpr float kArrivedPause = 0.2f;
constexpr float kNextScale = 0.8f;
constexpr float kMaxFlatness = 0.97f;  // |dx| / distance: about 14 degrees above the horizontal
// Firing needs a release more than 50 points above the slot while a drag already aims from 30, so
// letting go at 40 shoots nothing.
constexpr float kFireAboveSlot = 50;
constexpr float kAimAboveSlot = 30;
constexpr int kLookRows = 8;

// exchangeReadyBubble looks for this tag on the firing bubble; an untagged pause would no longer
// delay a swap.
engine::Action* tagged(engine::Action* action) {
    action->setTag(kActionTagReadyMove);
    return action;
}

// Box2D sensors report contacts without pushing, so bubbles crossing in a swap do not knock each
// other aside. The flag belongs to the fixture, hence the loop.
void setSensor(Bubble* bubble, bool sensor) {
    if (b2Body* body = bubble->GetBody()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
    }
}

// Places the body directly and turns it back to angle 0. SetTransform must not be called while
// Box2D is stepping the world, so not from a contact callback.
void moveBodyTo(Bubble* bubble, engine::Vec2 position) {
    if (b2Body* body = bubble->GetBody()) body->SetTransform(toMetres(position), 0);
}

void moveBodyToArmature(Bubble* bubble) {
    if (bubble->armature()) moveBodyTo(bubble, bubble->armature()->position());
}

void scaleArmature(Bubble* bubble, float scale) {
    if (bubble->armature()) bubble->armature()->setScale(scale);
}

void placeArmature(Bubble* bubble, engine::Vec2 position) {
    if (bubble->armature()) bubble->armature()->setPosition(position);
}

// A skill shot gets the default guide dots and cannot be swapped away.
bool isSkillShot(const Bubble* bubble) {
    return bubble->getIsCaiQiu() || bubble->getIsHuoQiu() || bubble->getIsZhaDan();
}

}  // namespace

Launcher::Launcher(MapLayer& map) : map_(map) {}

Launcher::~Launcher() = default;

void Launcher::setShootingBubble(Bubble* bubble) {
    shootingBubble_ = bubble;
}

// ---- the next-bubble choice ----

std::vector<std::string> Launcher::nextBubbleCandidates() const {
    // A copy, so marking entries as found leaves the level's own pool unchanged.
    std::vector<ObjChance> pool = LevelData::getInstance()->objChances;
    for (ObjChance& entry : pool) entry.found = false;
    const int bottom = map_.grid().firstEmptyRow();
    bool any = false;
    for (ObjChance& entry : pool) {
        // With the first empty row at 10 this looks at rows 9 down to 2; with it at 3, at rows 2
        // to 0. The search for a key ends at its first match.
        for (int row = bottom - 1; row >= 0 && row >= bottom - kLookRows && !entry.found; --row) {
            for (int col = 0; col < columnsInRow(row); ++col) {
                const Bubble* bubble = map_.grid().bubbleAt(row, col);
                if (bubble && bubble->data().key == entry.Key) {
                    entry.found = true;
                    break;
                }
            }
        }
        any = any || entry.found;
    }
    std::vector<std::string> keys;
    for (const ObjChance& entry : pool) {
        // A key listed twice in the pool is kept twice and so is twice as likely to be picked.
        if (entry.found || !any) keys.push_back(entry.Key);
    }
    return keys;
}

bool Launcher::chooseNextBubble(BUBBLE_DATA& out) const {
    const std::vector<std::string> candidates = nextBubbleCandidates();
    if (candidates.empty()) {
        // A level without an "ObjChance" pool has nothing to load: the launcher stays empty.
        engine::Log::write("the level has no \"ObjChance\" pool: the launcher stays empty");
        return false;
    }
    const double r = engine::Random::shared().nextUnit();
    // Truncation gives equal shares: with 4 candidates, 0.6 becomes 2.4 and picks index 2. A draw
    // of exactly 1.0 would give 4, one past the end, and wraps to 0.
    std::size_t index = static_cast<std::size_t>(r * candidates.size());
    if (index == candidates.size()) index = 0;
    out = BubbleData::SharedBubbleDate()->GetBubbleDateByKey(candidates[index]);
    return true;
}

// ---- loading ----

Bubble* Launcher::loadReadyBubble(ReadySlot slot) {
    Bubble* bubble = Bubble::createReadyBubble(&map_);
    // A null result is passed on, and callers leave the slot empty.
    if (!bubble) return nullptr;
    bubble->initBody(map_.world(), map_.readyAnchorBody(), kNotInGrid, false, slot);
    map_.addChild(bubble, kZReadyBubble);
    return bubble;
}

void Launcher::showOnGuide(Bubble* bubble) {
    if (bubble) map_.lineContainer()->changeColor(bubble->data().armName, isSkillShot(bubble));
}

void Launcher::loadNextBubble() {
    nextBubble_ = loadReadyBubble(ReadySlot::Waiting);
    if (!nextBubble_) return;
    nextBubble_->playArmature("Add");
    scaleArmature(nextBubble_.get(), kNextScale);
}

// Without a HUD there is no count to run out, so a neighbour is always loaded.
bool Launcher::atLastShot() const {
    return map_.hud() && map_.hud()->getLaveBubbleNum() <= 1;
}

// Fills the launcher at the start. shootingBubble_ and readyBubble_ name the same bubble here and
// after each reload or swap; nextBubble_ is the waiting one.
void Launcher::initReadyBubble() {
    shootingBubble_ = loadReadyBubble(ReadySlot::Firing);
    readyBubble_ = shootingBubble_;
    if (!shootingBubble_) return;
    shootingBubble_->playRound();
    showOnGuide(shootingBubble_.get());
    // With one shot left nothing waits beside it, so the launcher is empty once it has flown.
    if (!atLastShot()) loadNextBubble();
    if (shootingBubble_->armature()) {
        shootingBubble_->armature()->runAction(
            engine::MoveTo::create(kSlotMove, map_.getReadyPos(ReadySlot::Firing)));
    }
    shootingBubble_->runAction(tagged(engine::DelayTime::create(kLoadedPause)));
}

// Promotes the waiting bubble after a shot. It only starts the move: upReadyBubble finishes the
// reload and clears both flags set here.
void Launcher::createReadyBubble() {
    if (launcherBusy_) return;
    if (!nextBubble_ || refillPending_) {
        // Nothing waits, so the slots are cleared. Were shootingBubble_ kept,
        // upExchangeReadyBubble would go on pulling the flown bubble's picture back to the firing
        // slot.
        shootingBubble_ = nullptr;
        readyBubble_ = nullptr;
        return;
    }
    launcherBusy_ = true;
    refillPending_ = true;
    shootingBubble_ = nextBubble_;
    readyBubble_ = nextBubble_;
    Bubble* bubble = nextBubble_.get();
    // The joint ties the body to its old slot and has to go before the body can follow the
    // picture.
    bubble->removeJoint();
    if (engine::Armature* armature = bubble->armature()) {
        // The bubble slides for 0.2 s, plays its round animation, then grows from 0.8 to full size
        // in 0.3 s. The last callback clears the ready-move flag, which lets upReadyBubble go on.
        armature->runAction(tagged(engine::Sequence::create(
            {engine::MoveTo::create(kSlotMove, map_.getReadyPos(ReadySlot::Firing)),
             engine::CallFunc::create([this](engine::Node* node) { movecallBack(node); }),
             engine::ScaleTo::create(kGrowBack, 1.0f),
             engine::CallFunc::create([this](engine::Node* node) { moveEndcallBack(node); })})));
    }
    bubble->setIsReadyMove(true);
    showOnGuide(bubble);
    // The other two members still hold the bubble, so dropping this reference does not free it.
    nextBubble_ = nullptr;
}

// The actions run on the armature, so the node passed in is the armature and the bubble is its
// parent.
void Launcher::movecallBack(engine::Node* node) {
    if (Bubble* bubble = dynamic_cast<Bubble*>(node->parent())) bubble->playRound();
}

void Launcher::moveEndcallBack(engine::Node* node) {
    Bubble* bubble = dynamic_cast<Bubble*>(node->parent());
    if (!bubble) return;
    // Both pollers wait for this flag; the pause after it keeps a swap off a little longer.
    bubble->setIsReadyMove(false);
    bubble->runAction(tagged(engine::DelayTime::create(kArrivedPause)));
}

// Second half of the reload, polled. It does nothing unless createReadyBubble has left a refill
// pending.
void Launcher::upReadyBubble(float) {
    if (!refillPending_ || !shootingBubble_) return;
    if (shootingBubble_->getIsReadyMove()) {
        moveBodyToArmature(shootingBubble_.get());
        return;
    }
    refillPending_ = false;
    // Asked again because the shot may have burst bubbles since this one was chosen.
    const std::vector<std::string> candidates = nextBubbleCandidates();
    if (std::find(candidates.begin(), candidates.end(), shootingBubble_->data().key) ==
        candidates.end()) {
        // Its colour left the bottom rows while it moved up: load one that is still there.
        shootingBubble_->removeBubble2();
        shootingBubble_ = loadReadyBubble(ReadySlot::Firing);
        readyBubble_ = shootingBubble_;
        if (shootingBubble_) {
            shootingBubble_->playRound();
            showOnGuide(shootingBubble_.get());
        }
    }
    if (shootingBubble_) {
        // The body is set exactly on the slot before the joint is made there, so the joint starts
        // without an offset.
        moveBodyTo(shootingBubble_.get(), map_.getReadyPos(ReadySlot::Firing));
        shootingBubble_->removeJoint();  // a fresh bubble has its joints already
        shootingBubble_->addJoint(map_.getReadyPos(ReadySlot::Firing));
    }
    // fire has already lowered the count. From 3 shots, the first leaves 2 and a neighbour is
    // loaded; the second leaves 1 and none is; the third finds nothing to promote and empties the
    // launcher.
    if (atLastShot()) {
        nextBubble_ = nullptr;  // nothing waits beside it
    } else {
        loadNextBubble();
    }
    launcherBusy_ = false;
}

// ---- the swap ----

void Launcher::exchangeReadyBubble() {
    // Refuses while a reload or swap is running, while a slot is empty, or during the tagged pause
    // after a bubble has settled.
    if (launcherBusy_ || refillPending_ || !nextBubble_ || nextBubble_->inGrid() ||
        !shootingBubble_ || shootingBubble_->actionByTag(kActionTagReadyMove) || !readyBubble_) {
        return;
    }
    auto move = [this](Bubble* bubble, ReadySlot slot) {
        if (!bubble->armature()) return;
        bubble->armature()->runAction(tagged(engine::Sequence::create(
            {engine::MoveTo::create(kSlotMove, map_.getReadyPos(slot)),
             engine::CallFunc::create([this](engine::Node* node) { moveEndcallBack(node); })})));
    };
    move(readyBubble_.get(), ReadySlot::Waiting);
    move(nextBubble_.get(), ReadySlot::Firing);
    for (Bubble* bubble : {readyBubble_.get(), nextBubble_.get()}) {
        bubble->setIsReadyMove(true);
        bubble->removeJoint();
    }
    if (map_.hud()) map_.hud()->musicSwitchBubble();
    // The departing bubble stays the shooting one until finishSwap; launcherBusy_ keeps it from
    // being fired in between.
    shootingBubble_ = readyBubble_;
    showOnGuide(shootingBubble_.get());
    for (Bubble* bubble : {readyBubble_.get(), nextBubble_.get()}) {
        bubble->setIsReadyShow(true);
        setSensor(bubble, true);
    }
    exchanging_ = true;
    launcherBusy_ = true;
}

void Launcher::upExchangeReadyBubble(float) {
    if (!exchanging_) {
        // During a reload the picture is moved by its own action, and pinning it to the slot here
        // would cancel that slide.
        if (map_.getIsCompleted() || refillPending_) return;
        if (shootingBubble_)
            placeArmature(shootingBubble_.get(), map_.getReadyPos(ReadySlot::Firing));
        if (nextBubble_) placeArmature(nextBubble_.get(), map_.getReadyPos(ReadySlot::Waiting));
        return;
    }
    if (!nextBubble_) {
        exchanging_ = false;
        return;
    }
    launcherBusy_ = true;
    Bubble* first = readyBubble_.get();
    Bubble* second = nextBubble_.get();
    if (!first || first->inGrid() || second->inGrid()) return;
    // Waits for both bubbles, since finishSwap stops and places the two together.
    if (first->getIsReadyMove() || second->getIsReadyMove()) {
        for (Bubble* bubble : {first, second}) {
            moveBodyToArmature(bubble);
            if (bubble->armature()) bubble->armature()->setVisible(true);
        }
        return;
    }
    finishSwap();
}

void Launcher::finishSwap() {
    // These locals keep both bubbles alive while the members are reassigned below; without them
    // the first would lose its launcher references before nextBubble_ takes it.
    engine::RefPtr<Bubble> formerFirst = readyBubble_;
    engine::RefPtr<Bubble> formerSecond = nextBubble_;
    exchanging_ = false;
    const std::pair<Bubble*, ReadySlot> places[] = {{formerFirst.get(), ReadySlot::Waiting},
                                                    {formerSecond.get(), ReadySlot::Firing}};
    for (const auto& [bubble, slot] : places) {
        // Actions are stopped first so that no leftover move shifts the picture off its slot.
        if (bubble->armature()) bubble->armature()->stopAllActions();
        placeArmature(bubble, map_.getReadyPos(slot));
        moveBodyTo(bubble, map_.getReadyPos(slot));
        bubble->addJoint(map_.getReadyPos(slot));
    }
    readyBubble_ = formerSecond;
    shootingBubble_ = formerSecond;
    nextBubble_ = formerFirst;
    showOnGuide(shootingBubble_.get());
    for (Bubble* bubble : {formerFirst.get(), formerSecond.get()}) {
        bubble->setIsCollision(false);
        // The bodies are solid again now that they no longer cross.
        setSensor(bubble, false);
        bubble->setIsReadyShow(true);
    }
    launcherBusy_ = false;
    formerSecond->playRound();
    formerFirst->playArmature("Static");
    scaleArmature(formerSecond.get(), 1.0f);
    scaleArmature(formerFirst.get(), kNextScale);
}

// ---- touches ----

bool Launcher::aimTooFlat(engine::Vec2 point) const {
    const b2Body* body = shootingBubble_ ? shootingBubble_->GetBody() : nullptr;
    if (!body) return true;
    const engine::Vec2 d = toPoints(body->GetPosition()) - point;
    const float distance = d.length();
    // A point 100 across and 20 up gives about 0.98 and is too flat; 100 across and 30 up gives
    // about 0.96 and passes. Zero distance is caught before the division.
    return distance <= 0 || std::fabs(d.x) / distance > kMaxFlatness;
}

// Callers must have checked that there is a shooting bubble. The cue point is stored even when the
// guide ends up hidden.
void Launcher::aimAt(engine::Vec2 point) {
    map_.lineContainer()->setCuePoint(point);
    map_.lineContainer()->setDrawing(true);
    const b2Body* body = shootingBubble_->GetBody();
    const bool above = body && point.y > toPoints(body->GetPosition()).y;
    if (aimTooFlat(point) || !above) map_.lineContainer()->setDrawing(false);
}

bool Launcher::onTouchBegan(const engine::Touch& touch) {
    // Further fingers are refused, so one touch alone steers the aim.
    if (touch.id != 0) return false;
    if (map_.moveLayer()->isOpeningScroll()) {
        map_.moveLayer()->setStep(map_.moveLayer()->getStep() * MoveLayer::kTouchSpeedUp);
    }
    if (!map_.getMapReady() || launcherBusy_ || !shootingBubble_) return true;
    if (map_.moveLayer()->getIsMoving() && map_.getBubbleMoving()) return false;
    aimAt(map_.toField(touch));
    return true;
}

void Launcher::onTouchMoved(const engine::Touch& touch) {
    if (!map_.getMapReady() || launcherBusy_ || !shootingBubble_) return;
    const engine::Vec2 point = map_.toField(touch);
    // Below this height the guide keeps its last aim instead of following the finger.
    if (point.y - map_.getReadyPos(ReadySlot::Firing).y >= kAimAboveSlot) aimAt(point);
}

void Launcher::onTouchEnded(const engine::Touch& touch) {
    // The guide and the scroll speed are reset before the early return, so a release during a
    // scroll still undoes what the touch began.
    map_.lineContainer()->setDrawing(false);
    map_.moveLayer()->setStep(MoveLayer::kStartStep);
    if (map_.moveLayer()->getIsMoving()) return;
    const engine::Vec2 point = map_.toField(touch);
    if (shootingBubble_ && map_.getMapReady() && !launcherBusy_) fire(point);
    // A release cannot both fire and swap: after a shot the launcher is either busy or empty, and
    // both refuse the swap.
    if (swapAllowed(point)) exchangeReadyBubble();
}

void Launcher::fire(engine::Vec2 point) {
    Bubble* bubble = shootingBubble_.get();
    b2Body* body = bubble->GetBody();
    if (!body) return;
    const engine::Vec2 d = toPoints(body->GetPosition()) - point;
    const float distance = d.length();
    const bool steep = distance > 0 && std::fabs(d.x) / distance < kMaxFlatness;
    if (!steep || !(d.y < 0) || bubble->getIsMoving() ||
        !(point.y > map_.getReadyPos(ReadySlot::Firing).y + kFireAboveSlot) ||
        map_.getIsCompleted() || (map_.hud() && map_.hud()->isGameWin())) {
        return;
    }
    // d runs from the target to the bubble, so the velocity is negated. A target 30 right and 40
    // up gives d = (-30, -40) and a velocity of (0.6, 0.8) times kShotSpeed.
    const float a = engine::portableAtan2(d.y, d.x);
    bubble->playArmature("Static");
    bubble->removeJoint();
    bubble->playMoving();
    bubble->setIsMoving(true);
    body->SetAwake(true);
    body->SetLinearVelocity(
        b2Vec2(-engine::portableCos(a) * kShotSpeed, -engine::portableSin(a) * kShotSpeed));
    bubble->setIsShootBubble(true);
    if (map_.hud()) {
        map_.hud()->reduceBubble(1);
        if (map_.hud()->getLaveBubbleNum() == 0 && map_.rules()) map_.rules()->checkGameOver();
    }
    // Comes last because it replaces shootingBubble_, the reference behind the local pointer, and
    // because the reload relies on the lowered count.
    createReadyBubble();
}

bool Launcher::swapAllowed(engine::Vec2 point) const {
    if (!map_.shooter() || !shootingBubble_) return false;
    const engine::Vec2 at = map_.shooter()->position();
    const engine::Size size = map_.shooter()->contentSize();
    // The shooter's position is taken as the centre of its box: 200 wide at x = 360 accepts 260 to
    // 460.
    const bool onLauncher =
        std::fabs(point.x - at.x) <= size.width / 2 && std::fabs(point.y - at.y) <= size.height / 2;
    const bool hudAllows =
        !map_.hud() || (map_.hud()->getLaveBubbleNum() > 0 &&
                        map_.hud()->getGainGoalNum() < map_.hud()->getGoalNumber());
    return onLauncher && !isSkillShot(shootingBubble_.get()) && map_.getMapReady() &&
           !map_.getIsCompleted() && hudAllows && !shootingBubble_->inGrid();
}

}  // namespace game
