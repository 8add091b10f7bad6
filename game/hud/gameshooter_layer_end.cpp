// The end of a level: the completion once the goal is complete, the verdict when the board
// rests, the saved result and the one offer of more shots per level.

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/platform/settings_store.h"
#include "game/core/map_layer.h"
#include "game/core/shot_rules.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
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

int currentLevel() {
    return UserData::sharedUserData()->curLevel;
}

}  // namespace

// The completion.

void GameshooterLayer::checkLevelComplete() {
    if (used_gameover_but_goalarm_fly && gain_goalnum == _gain_goalnum) {
        // A loss waited for the goal items still flying; they have all landed.
        used_gameover_but_goalarm_fly = false;
        setAddBubblePannelVisible(true);
    } else if (gain_goalnum >= goal_number && !game_win) {
        game_win = true;
        is_completing = true;
        startCompletion();
    }
}

void GameshooterLayer::startCompletion() {
    if (ShotRules* rules = map_layer->rules()) {
        rules->completiong();
    } else {
        engine::Log::write("hud: level %d is complete but has no rules to finish it",
                           currentLevel());
    }
}

// The verdict.

void GameshooterLayer::gameOver() {
    // Every goal item is on its way: the level is won once they land, so finish it first.
    if (!game_win && _gain_goalnum >= goal_number && !use_complate) {
        use_complate = true;
        is_completing = true;
        startCompletion();
        return;
    }
    if (used_gameover) return;
    used_gameover = true;
    const int stars = getStarNum();
    GlobalData* global = GlobalData::sharedGlobalData();
    global->setCurrentGainScoreandStar(score, stars);
    const int level = currentLevel();

    // A level the completion check has won stays won: bottom objects uncovered by falling
    // bubbles count in the recount only, never among the marked or flying goal items.
    if (!game_win && _gain_goalnum < goal_number && sign_gain_goal < goal_number) {
        if (ball_number > 0) return;
        global->setGameWin(false);
        engine::Log::write("hud: level %d lost with %d points", level, score);
        if (sign_gain_goal != gain_goalnum) used_gameover_but_goalarm_fly = true;
        setAddBubblePannelVisible(true);
        return;
    }

    saveData(stars);
    global->setGameWin(true);
    engine::Log::write("hud: level %d won with %d points and %d stars", level, score, stars);
    const int rateLevel =
        engine::SettingsStore::shared().getInt(settings_key::kHaveRateLevel, kDefaultRateLevel);
    addLevelEndDialog(rateLevel < level ? LevelEndDialog::RatingPrompt : LevelEndDialog::Result);
}

void GameshooterLayer::saveData(int stars) {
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

void GameshooterLayer::setAddBubblePannelVisible(bool show) {
    if (childByTag(kTagResult) || childByTag(kTagOffer)) return;
    engine::SettingsStore& store = engine::SettingsStore::shared();
    const int offers = store.getInt(kResurrectionKey, 0);
    if (offers != 0) {
        // The one offer of this level has been made.
        if (show) addLevelEndDialog(LevelEndDialog::Result);
        return;
    }
    if (!show) return;
    store.setInt(kResurrectionKey, offers + 1);
    used_gameover = false;

    const int draw = engine::Random::shared().next31();
    const bool rated = store.getBool(settings_key::kHaveRate, false);
    const int level = currentLevel();
    LevelEndDialog dialog = LevelEndDialog::ExtraBubblesOffer;
    if (OpJni::callIsVideoReady() && !rated && level >= kFirstRatingLevel) {
        const int percent = static_cast<int>(draw / 2147483648.0 * 100);
        if (percent >= kOfferPercent) dialog = LevelEndDialog::RatingPrompt;
    } else if (!OpJni::callIsVideoReady() && !rated && level >= kFirstRatingLevel) {
        dialog = LevelEndDialog::RatingPrompt;
    }
    addLevelEndDialog(dialog);
}

void GameshooterLayer::addLevelEndDialog(LevelEndDialog dialog) {
    end_screen_asked = true;
    engine::Node* screen = makeLevelEndDialog(dialog, this);
    if (!screen) {
        engine::Log::write("hud: no %s to show yet", levelEndDialogName(dialog));
        return;
    }
    addChild(screen, kZResult, dialog == LevelEndDialog::Result ? kTagResult : kTagOffer);
}

}  // namespace game
