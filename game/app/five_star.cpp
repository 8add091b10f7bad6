/*
 * Builds a two-button prompt on first entry and carries a press through to the HUD of the running
 * level. A released button sets busy_, plays its scale action and reaches normalCallback, which
 * tells the buttons apart by tag. Both answers raise the stored rate level; rating also opens the
 * market and closes through a timer, while the other closes at once. Closing calls the HUD first
 * and then removes the prompt.
 */
#include "game/app/five_star.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget_container.h"
#include "game/core/world_tags.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/platform/press_feedback.h"
#include "game/state/global_data.h"
#include "game/state/settings_keys.h"

namespace game {

namespace {

constexpr const char* kCloseTimer = "CloseRate";
constexpr const char* kLaterTimer = "CloseRate1";
constexpr const char* kBusyTimer = "wait_update_actisRuning";

// The HUD of the level on the running scene, if a level runs.
GameshooterLayer* runningHud() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    engine::Node* game = scene ? scene->childByTag(kTagGameScene) : nullptr;
    engine::Node* hud = game ? game->childByTag(kTagHud) : nullptr;
    // The cast yields null for a null or differently typed node, so a caller's one check covers a
    // missing scene, game or HUD.
    return dynamic_cast<GameshooterLayer*>(hud);
}

void raiseRateLevel(int by) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // With nothing stored the sum starts from 8: a first rating stores 18, a first "later" 13.
    store.setInt(settings_key::kHaveRateLevel,
                 store.getInt(settings_key::kHaveRateLevel, FiveStar::kFirstRateLevel) + by);
    store.flush();
}

}  // namespace

void FiveStar::onEnter() {
    Dialog::onEnter();
    // Entering again keeps the existing children; built_ is set even when the layout fails to
    // load, so that is not retried either.
    if (!built_) build();
}

void FiveStar::build() {
    built_ = true;
    addChild(DialogBackdrop::create());
    // CloseRate1 detaches this node from its parent, so on failure it runs from a timer and not in
    // the middle of onEnter.
    if (!loadLayout(kLayoutFile, "rating prompt")) {
        // The level goes on to its result rather than waiting for a prompt that cannot show.
        scheduleOnce(
            kLaterTimer, [this](float) { CloseRate1(); }, 0);
        return;
    }
    layout_->setTouchPriority(kTouchPriority);
    CentreLayoutOnScreen(layout_);
    addChild(layout_);
    for (auto [name, tag] : {std::pair{"btn_rate", kTagRate}, std::pair{"btn_close", kTagClose}}) {
        engine::Widget* button = layout_->findWidget(name);
        if (!button) {
            engine::Log::write("rating prompt: the layout has no widget %s", name);
            continue;
        }
        button->setTag(tag);
        button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            mainBtCallback(sender, phase);
        });
    }
    // The words of the other case stay hidden.
    const bool won = GlobalData::sharedGlobalData()->getGameWin();
    if (engine::Widget* other = layout_->findWidget(won ? "reborn" : "rate")) {
        other->setVisible(false);
    }
}

void FiveStar::mainBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (busy_) return;
    scaleAction(phase, sender);
}

void FiveStar::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    ShowPress(phase, widget, kSlowPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    // Set at the release, not in normalCallback, so that touches during the scale action are
    // ignored too; it clears kBusyTime after normalCallback runs.
    busy_ = true;
    PressScale(widget, 1.0f, kSlowPressTime,
               engine::CallFunc::create([this](engine::Node* button) { normalCallback(button); }));
}

void FiveStar::normalCallback(engine::Node* button) {
    scheduleOnce(
        kBusyTimer, [this](float delay) { wait_update_actisRuning(delay); }, kBusyTime);
    if (button->tag() == kTagRate) {
        toRateNoGold();
    } else if (button->tag() == kTagClose) {
        raiseRateLevel(kLaterLevels);
        CloseRate1();
    }
}

void FiveStar::toRateNoGold() {
    OpJni::callToMarket();
    // Set before raiseRateLevel, whose flush then saves both values together.
    engine::SettingsStore::shared().setBool(settings_key::kHaveRate, true);
    raiseRateLevel(kRatedLevels);
    scheduleOnce(
        kCloseTimer, [this](float delay) { CloseRate(delay); }, kCloseAfterRating);
}

void FiveStar::wait_update_actisRuning(float /*delay*/) {
    busy_ = false;
}

void FiveStar::CloseRate(float /*delay*/) {
    // Holds a reference so that losing the parent's one cannot destroy this object while the
    // method still runs.
    engine::RefPtr<FiveStar> self(this);
    if (GameshooterLayer* hud = runningHud()) {
        if (GlobalData::sharedGlobalData()->getGameWin()) {
            hud->toWinlayer();
        } else {
            hud->GameResurrection(nullptr);
        }
    }
    close();
}

void FiveStar::CloseRate1() {
    engine::RefPtr<FiveStar> self(this);
    // The win flag is not consulted here: declining after a loss also leads to the result.
    if (GameshooterLayer* hud = runningHud()) hud->toWinlayer();
    close();
}

void FiveStar::close() {
    removeAllChildren(true);
    layout_ = nullptr;
    // Comes last, since leaving the parent may release the prompt; the callers' self reference
    // keeps it alive until they return.
    removeFromParent(true);
}

}  // namespace game
