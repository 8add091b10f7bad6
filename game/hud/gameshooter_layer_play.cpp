// What the play reports to the HUD, relayed to the parts: points, goal items, combos, shots,
// skills and the end of the level.

#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "game/core/bubble.h"
#include "game/core/bubble_down.h"
#include "game/core/collector.h"
#include "game/core/map_layer.h"
#include "game/data/level_data.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/sound_control.h"
#include "game/state/user_data.h"

namespace game {

namespace {

// Every landing schedules the recount under this one name, so a landing within the 0.1 seconds
// replaces the waiting timer and several close arrivals end in one recount.
constexpr const char* kGoalCollectTimer = "checkGameCollect";
constexpr float kGoalCollectDelay = 0.1f;

// Null counts as outside the grid, and so does an index of -1 in either direction. Callers test
// this before they use the row and column to look something up in the grid.
bool inGrid(const Bubble* bubble) {
    return bubble && bubble->getRowIndex() != -1 && bubble->getColumnIndex() != -1;
}

}  // namespace

// Field and HUD differ only by a sideways shift, so y passes through unchanged.
engine::Vec2 GameshooterLayer::fieldToHud(engine::Vec2 position) const {
    return position + engine::Vec2(map_layer->fieldShift(), 0);
}

// Points.

void GameshooterLayer::addScore(int points, engine::Vec2 position, Bubble*) {
    // The combo counts the clearing shots in a row, this one included.
    if (effects.combo > 0) points *= effects.combo;
    // Applied on top of the combo: 10 points at combo 3 become 30, then 60. The label gets the
    // same 60 that the score gains.
    if (skills.preLevel.doubleScore) points *= 2;
    scoring.score += points;
    makeScoreLabel(points, position, false);
}

// The points count as given, with neither the combo nor the doubling applied: 500 at combo 3 adds
// 500.
void GameshooterLayer::addBigScore(int points, engine::Vec2 position) {
    scoring.score += points;
    makeScoreLabel(points, position, true);
}

void GameshooterLayer::makeScoreLabel(int points, engine::Vec2 position, bool big) {
    effects.makeScoreLabel(points, fieldToHud(position), big);
}

void GameshooterLayer::replaceComboBoneWithLabel() {
    effects.buildCombo();
}

void GameshooterLayer::gameComb(int comboCount) {
    effects.showCombo(comboCount);
}

// Stars.

void GameshooterLayer::createStarArm(engine::Armature* arm) {
    if (!arm) return;
    ++scoring.starsFlying;
    sounds.musicStarBegin();
    effects.flyStar(arm, [this] { --scoring.starsFlying; });
}

// Goals.

void GameshooterLayer::sureRemoveBubble(Bubble* bubble) {
    if (!inGrid(bubble)) return;
    goals.mark(*bubble, map_layer->grid());
}

// Adding 0 leaves the collected number to the recount but still runs the completion check on it.
void GameshooterLayer::checkGameCollect(float) {
    if (goals.recount(*LevelData::getInstance(), map_layer->grid())) addGainGoalNumber(0);
}

// Landings, recounts and take-backs all change the count through here, so n may be 1, 0 or -1. The
// check comes second because it reads the progress that collect has just updated.
void GameshooterLayer::addGainGoalNumber(int n) {
    goals.collect(n);
    levelEnd.checkComplete(goals.progress);
}

void GameshooterLayer::popStarNumber() {
    if (goals.takeBack()) addGainGoalNumber(-1);
}

void GameshooterLayer::showRemoveBubble(Bubble* bubble) {
    if (!inGrid(bubble) || goals.armName.empty() || map_layer->getIsCompleted()) return;
    if (!goals.isGoalItem(*bubble, map_layer->grid())) return;
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    // A bottom object flies from where it lies, a bubble from its cell.
    const engine::Vec2 from = goals.kind == GoalKind::BottomObjects
                                  ? map_layer->grid().downAt(row, col)->position()
                                  : map_layer->getPosByRowAndCol(row, col);
    if (goals.kind == GoalKind::Gems) SoundControl::sharedSoundControl()->playEffect("catsave");
    // Raised at launch, while the collected number waits for the landing: with three gems launched
    // and one landed, flown is 3 and collected 1. It precedes the flight so that the landing
    // callback already finds the item counted.
    ++goals.progress.flown;
    // The goal picture is the HUD's own: only the start lies in the field.
    effects.flyGoalItem(goals.armName, goals.look, fieldToHud(from), getTargetPosition(),
                        [this](engine::Armature* arm) { moveCallback(arm); });
}

engine::Vec2 GameshooterLayer::getTargetPosition() const {
    return goals.targetPosition();
}

void GameshooterLayer::moveCallback(engine::Armature*) {
    // A bottom object counts by the recount below, not by its arrival.
    if (goals.kind != GoalKind::BottomObjects) addGainGoalNumber(1);
    // The recount is scheduled for every kind of goal, and for bottom objects it is the only step
    // here that can lead to a completion check.
    scheduleOnce(
        kGoalCollectTimer, [this](float) { checkGameCollect(); }, kGoalCollectDelay);
}

// Shots.

void GameshooterLayer::reduceBubble(int n) {
    // A revival also comes through here, with n as 0: it takes no shot, yet the recount, the
    // cleared skill choice, the message and the sound still happen.
    checkGameCollect();
    cleanUseSkillFlag();
    engine::NotificationCenter::shared().post(kShotMessage);
    SoundControl::sharedSoundControl()->playEffect("shoot");
    shots.reduce(n);
}

// Skills.

void GameshooterLayer::changeUseSkillFlag(bool bomb, bool fireball, bool rainbow) {
    skills.choose(bomb, fireball, rainbow);
}

void GameshooterLayer::cleanUseSkillFlag() {
    skills.clearChoice();
}

void GameshooterLayer::useMaoQiuTool() {
    if (!skills.preLevel.furballs) return;
    Collector* collector = map_layer->collector();
    if (!collector) {
        engine::Log::write("hud: no collector for the furballs chosen before level %d",
                           UserData::sharedUserData()->curLevel);
        return;
    }
    collector->addMaoQiu();
    collector->addMaoQiu();
}

// The end of the level.

void GameshooterLayer::gameOver() {
    // Bottom objects that the last falls uncovered count before any verdict. When they complete
    // the goal, the completion starts now and gives the verdict at its end.
    const bool completedBefore = goals.progress.completed;
    checkGameCollect();
    if (goals.progress.completed && !completedBefore) return;
    levelEnd.gameOver(goals.progress);
}

void GameshooterLayer::saveData(int stars) {
    levelEnd.saveData(scoring.score, stars);
}

void GameshooterLayer::setAddBubblePannelVisible(bool show) {
    levelEnd.offerMoreShots(show);
}

}  // namespace game
