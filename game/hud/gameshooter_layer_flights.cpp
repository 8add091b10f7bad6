// The HUD's flights: a removed goal item flies along a curve to the goal picture and is
// collected there; an earned star grows below the screen and flies up to its place.

#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/ui/picture_widget.h"
#include "engine/ui/widget.h"
#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "game/data/bubble_down.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/sound_control.h"

namespace game {

namespace {

constexpr const char* kGoalCollectTimer = "checkGameCollect";
constexpr float kGoalCollectDelay = 0.1f;
// Star flights end just above their place's origin.
const engine::Vec2 kStarPlace(0, 3);

void play(const char* effect) {
    SoundControl::sharedSoundControl()->playEffect(effect);
}

float visibleHeight() {
    return engine::Director::shared().visibleSize().height;
}

// Some goal items wait in place before they fly.
float goalFlightDelay(const std::string& armName) {
    if (armName == "star") return 1.0f;
    if (armName == "zuanshi") return 0.3f;
    return 0;
}

}  // namespace

void GameshooterLayer::showRemoveBubble(Bubble* bubble) {
    if (!bubble || goal_arm_name.empty() || bubble->getRowIndex() == -1 ||
        bubble->getColumnIndex() == -1 || map_layer->getIsCompleted()) {
        return;
    }
    if (!isGoalItem(bubble)) return;
    const int row = bubble->getRowIndex();
    const int col = bubble->getColumnIndex();
    // A bottom object flies from where it lies, a bubble from its cell.
    const engine::Vec2 from = goal_type == 0 ? map_layer->grid().downAt(row, col)->position()
                                             : map_layer->getPosByRowAndCol(row, col);
    if (goal_type == 2) play("catsave");
    flyGoalItem(fieldToHud(from));
}

engine::Vec2 GameshooterLayer::getTargetPosition() const {
    engine::Vec2 target;
    if (const engine::Widget* panel = widgets_.goal) {
        const engine::Size size = panel->contentSize();
        target = engine::Vec2(size.width / 2, visibleHeight() - size.height / 2);
    }
    if (const engine::Widget* picture = widgets_.goalPic) {
        const engine::Node* frame = picture->parent() ? picture->parent()->parent() : nullptr;
        target += frame ? frame->convertToWorldSpace(picture->position()) : picture->position();
    }
    return target;
}

void GameshooterLayer::flyGoalItem(engine::Vec2 from) {
    ++_gain_goalnum;
    engine::Armature* arm = engine::Armature::create(goal_arm_name);
    if (!arm) {
        engine::Log::write("hud: goal item \"%s\" has no armature to fly; it is collected at once",
                           goal_arm_name.c_str());
        moveCallback(nullptr);
        return;
    }
    arm->setPosition(from);
    addChild(arm, kZFlying);

    const engine::Vec2 to = fieldToHud(getTargetPosition());
    const float height = visibleHeight();
    engine::BezierPath path;
    path.control1 = engine::Vec2(from.x, from.y - 100);
    path.end = to;
    float duration;
    if (from.x >= to.x) {
        path.control2 = engine::Vec2(from.x + (to.x - from.x) * 0.25f, from.y - 400);
        duration = engine::Vec2(from.x, from.y - 400).distance(to) / (height / 1.2f);
    } else {
        path.control2 = engine::Vec2(from.x + (to.x - from.x) * 0.75f, from.y - 400);
        duration = from.distance(to) / height + 0.6f;
    }

    std::vector<engine::FiniteTimeAction*> steps;
    if (const float delay = goalFlightDelay(goal_arm_name); delay > 0) {
        steps.push_back(engine::DelayTime::create(delay));
    }
    // It keeps its size for the first third, then shrinks on the way in.
    steps.push_back(engine::Spawn::create({
        engine::EaseSineOut::create(engine::BezierTo::create(duration, path)),
        engine::Sequence::create({engine::DelayTime::create(duration / 3),
                                  engine::ScaleTo::create(duration / 1.5f, goal_armscal * 0.5f)}),
    }));
    steps.push_back(engine::CallFunc::create([this, arm] { moveCallback(arm); }));
    arm->runAction(engine::Sequence::create(steps));
    arm->play(goal_fly);
}

void GameshooterLayer::moveCallback(engine::Armature* arm) {
    play("collect");
    // A bottom object counts by the recount below, not by its arrival.
    if (goal_type != 0) addGainGoalNumber(1);
    scheduleOnce(
        kGoalCollectTimer, [this](float) { checkGameCollect(); }, kGoalCollectDelay);
    if (!arm) return;
    arm->setFrameEventHandler([](engine::Armature* a, const std::string& event, int) {
        if (event != "end") return;
        a->stopAllActions();
        a->removeFromParent();
    });
    // Without its collect movement there is nothing to wait for.
    if (!arm->play(goal_collect)) arm->removeFromParent();
}

void GameshooterLayer::createStarArm(engine::Armature* arm) {
    if (!arm) return;
    ++star_flying;
    musicStarBegin();

    // The star starts far below its place and swings up to it.
    const engine::Vec2 from = arm->position();
    engine::BezierPath path;
    path.control1 = engine::Vec2(from.x > 0 ? from.x - 300 : from.x + 300, from.y);
    path.control2 = engine::Vec2(from.x + (0 - from.x) * 0.75f, from.y - 400);
    path.end = kStarPlace;
    const float height = visibleHeight();
    const float duration = from.x >= 0
                               ? engine::Vec2(from.x, from.y - 400).length() / (height / 1.2f)
                               : from.length() / height + 1.2f;
    arm->runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::ScaleBy::create(1.0f, 2)),
        engine::Spawn::create(
            {engine::BezierTo::create(duration, path), engine::ScaleBy::create(duration, 1)}),
        engine::CallFunc::create([this, arm] { starMoveCallback(arm); }),
    }));

    arm->setVisible(true);
    arm->setFrameEventHandler([](engine::Armature* a, const std::string& event, int) {
        if (event == "to_fly") a->play("goalStar_fly");
    });
    arm->play("goalStar_add");
}

void GameshooterLayer::starMoveCallback(engine::Armature* arm) {
    play("star_lighten");
    arm->play("goalStar_get");
    --star_flying;
}

}  // namespace game
