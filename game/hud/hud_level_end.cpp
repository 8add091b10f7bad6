#include "game/hud/hud_level_end.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/settings_store.h"
#include "game/core/map_layer.h"
#include "game/core/shot_rules.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/hud/hud_goals.h"
#include "game/hud/hud_navigation.h"
#include "game/platform/op_jni.h"
#include "game/state/global_data.h"
#include "game/state/settings_keys.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr const char* kLevelFiles = "Level/Level_%d.json";
// A won level above this one asks for a rating before the result.
constexpr int kDefaultRateLevel = 5;
// The rating prompt needs a player this far in.
constexpr int kFirstRatingLevel = 4;
// With a video ready, the share of losses that get the offer rather than the rating prompt.
constexpr int kOfferPercent = 90;

// Levels above this one open with the gift box, which the level map shows.
constexpr int kLastLevelWithoutGift = 5;

int currentLevel() {
    return UserData::sharedUserData()->curLevel;
}

void showLoadingScreen() {
    const HudNavigation& navigation = hudNavigation();
    if (navigation.showLoadingScreen) {
        navigation.showLoadingScreen();
    } else {
        engine::Log::write("hud: no loading screen to leave level %d by", currentLevel());
    }
}

// Through the loading screen to the current level; above level 5 by way of the map, whose gift
// box then starts it.
void playCurrentLevel() {
    const bool giftFirst = currentLevel() > kLastLevelWithoutGift;
    GlobalData* global = GlobalData::sharedGlobalData();
    global->setGiftShow(giftFirst);
    global->setGiftOrGame(giftFirst);
    showLoadingScreen();
}

void showLevelMap() {
    const HudNavigation& navigation = hudNavigation();
    if (navigation.showLevelMap) {
        navigation.showLevelMap();
    } else {
        engine::Log::write("hud: no level map to go back to from level %d", currentLevel());
    }
}

}  // namespace

void HudLevelEnd::attach(GameshooterLayer* hud) {
    hud_ = hud;
}

void HudLevelEnd::start() {
    scoreAtCompletion_ = -1;
    engine::SettingsStore::shared().setInt(GameshooterLayer::kResurrectionKey, 0);
}

// The completion.

void HudLevelEnd::checkComplete(GoalProgress& goal) {
    if (lossAwaitsFlights && goal.collected == goal.flown) {
        // A loss waited for the goal items still flying; they have all landed.
        lossAwaitsFlights = false;
        offerMoreShots(true);
    } else if (goal.collected >= goal.needed && !goal.completed) {
        goal.completed = true;
        completing = true;
        startCompletion();
    }
}

void HudLevelEnd::startCompletion() {
    scoreAtCompletion_ = hud_->getScore();
    shotsAtCompletion_ = hud_->getLaveBubbleNum();
    if (ShotRules* rules = hud_->mapLayer()->rules()) {
        rules->completiong();
    } else {
        engine::Log::write("hud: level %d is complete but has no rules to finish it",
                           currentLevel());
    }
}

// The verdict.

void HudLevelEnd::gameOver(GoalProgress& goal) {
    // Every goal item is on its way: the level is won once they land, so finish it first.
    if (!goal.completed && goal.flown >= goal.needed && !completionStartedByVerdict) {
        completionStartedByVerdict = true;
        completing = true;
        startCompletion();
        return;
    }
    if (verdictGiven) return;
    verdictGiven = true;
    const int score = hud_->getScore();
    const int stars = hud_->getStarNum();
    GlobalData* global = GlobalData::sharedGlobalData();
    global->setCurrentGainScoreandStar(score, stars);
    const int level = currentLevel();

    // A level the completion check has won stays won: bottom objects uncovered by falling
    // bubbles count in the recount only, never among the marked or flying goal items.
    if (!goal.completed && goal.flown < goal.needed && goal.marked < goal.needed) {
        if (hud_->getLaveBubbleNum() > 0) return;
        global->setGameWin(false);
        engine::Log::info("hud: level %d lost with %d points", level, score);
        if (goal.marked != goal.collected) lossAwaitsFlights = true;
        offerMoreShots(true);
        return;
    }

    saveData(score, stars);
    global->setGameWin(true);
    std::string bonus;
    if (scoreAtCompletion_ >= 0) {
        const int spare = shotsAtCompletion_;
        bonus = "; " + std::to_string(spare) + (spare == 1 ? " shot" : " shots") + " to spare, " +
                std::to_string(score - scoreAtCompletion_) + " bonus points at the finish";
    }
    engine::Log::info("hud: level %d won with %d points and %d star%s%s", level, score, stars,
                      stars == 1 ? "" : "s", bonus.c_str());
    const int rateLevel =
        engine::SettingsStore::shared().getInt(settings_key::kHaveRateLevel, kDefaultRateLevel);
    addDialog(rateLevel < level ? HudDialog::RatingPrompt : HudDialog::Result);
}

void HudLevelEnd::saveData(int score, int stars) const {
    engine::SettingsStore::Batch oneWrite;  // stars, score and the next level: one save
    UserData* user = UserData::sharedUserData();
    const int level = user->curLevel;
    if (user->GetLevelScore(level) < score) user->SetLevelScore(level, score);
    if (user->GetLevelStarNum(level) < stars) user->SetLevelStarNum(level, stars);
    // Level files are counted from 1 without a gap, so a count above L means L + 1 exists.
    if (level == user->GetUnlockLevel() &&
        level < UiConfig::getInstance()->getMaxConfigLevel(kLevelFiles)) {
        user->SetUnlockLevel(level + 1, false);
        user->SetUnlockLevel(level + 1, true);
    }
}

void HudLevelEnd::offerMoreShots(bool show) {
    if (hud_->childByTag(GameshooterLayer::kTagResult) ||
        hud_->childByTag(GameshooterLayer::kTagOffer)) {
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int offers = store.getInt(GameshooterLayer::kResurrectionKey, 0);
    if (offers != 0) {
        // The one offer of this level has been made.
        if (show) addDialog(HudDialog::Result);
        return;
    }
    if (!show) return;
    store.setInt(GameshooterLayer::kResurrectionKey, offers + 1);
    verdictGiven = false;

    const int draw = engine::Random::shared().next31();
    const bool rated = store.getBool(settings_key::kHaveRate, false);
    const int level = currentLevel();
    HudDialog dialog = HudDialog::ExtraBubblesOffer;
    if (OpJni::callIsVideoReady() && !rated && level >= kFirstRatingLevel) {
        const int percent = static_cast<int>(draw / 2147483648.0 * 100);
        if (percent >= kOfferPercent) dialog = HudDialog::RatingPrompt;
    } else if (!OpJni::callIsVideoReady() && !rated && level >= kFirstRatingLevel) {
        dialog = HudDialog::RatingPrompt;
    }
    addDialog(dialog);
}

void HudLevelEnd::addDialog(HudDialog dialog) {
    endScreenAsked = true;
    addHudDialog(dialog, hud_);
}

// The way out.

void HudLevelEnd::toLevelMap() const {
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    showLoadingScreen();
}

void HudLevelEnd::replay() const {
    playCurrentLevel();
}

void HudLevelEnd::toNextLevel() const {
    UserData* user = UserData::sharedUserData();
    UiConfig* config = UiConfig::getInstance();
    // The last level has no next one: the level map, without the gift box of this one again.
    const int lastLevel = std::min(config->getMaxConfigLevel(kLevelFiles), config->levelCount);
    if (user->curLevel >= lastLevel) {
        GlobalData::sharedGlobalData()->setGiftShow(false);
        showLevelMap();
        return;
    }
    ++user->curLevel;
    playCurrentLevel();
}

}  // namespace game
