/*
 * Builds the win or lose card over a backdrop and drives it from entry to exit. init takes the
 * outcome from GlobalData, loads the matching layout and leaves the buttons dead;
 * onEntryTransitionFinished starts the card's entry, whose end wakes them. After a win the
 * layout's animations run in a chain that ends in a request for an interstitial, while delayed
 * actions light the stars. A released button stores its tag in pendingTag_, and once the exit has
 * played, resultOverCallBack turns that tag into a notification and removes the screen.
 */
#include "game/app/game_result.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget_container.h"
#include "game/app/dialog_frame.h"
#include "game/platform/op_jni.h"
#include "game/platform/press_feedback.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"
#include "sdk/umeng/mob_click_cpp.h"

namespace game {

namespace {

constexpr const char* kAdTimer = "callWin";

// Where a widget of the layout sits on the screen once the card has come to rest: the entry
// animation scales the card about its middle, so the places are added up unscaled.
engine::Vec2 restingPlace(const engine::Node* widget, const engine::WidgetContainer* layout) {
    // The layout's own position is the start of the sum, so the loop stops before adding it again.
    // With the layout at (0, 100), a panel at (360, 500) and a star in it at (-120, 80), the
    // result is (240, 680), in the space of the layout's parent.
    engine::Vec2 place = layout->position();
    for (const engine::Node* node = widget; node && node != layout; node = node->parent()) {
        place = place + node->position();
    }
    return place;
}

}  // namespace

GameResult* GameResult::create() {
    GameResult* result = engine::make<GameResult>();
    return result->init() ? result : nullptr;
}

bool GameResult::init() {
    SoundControl* sound = SoundControl::sharedSoundControl();
    // Quiet while this screen shows; the player's music switch stays as it is.
    sound->silenceMusic(true);

    addChild(DialogBackdrop::create());
    sound->playEffect("target", false);

    win_ = GlobalData::sharedGlobalData()->getGameWin();
    const char* file = win_ ? kWinLayout : kLoseLayout;
    // Only a win lights stars, so a loss skips this file. It has to be in the store before
    // lightStar creates the armature by its name.
    if (win_) engine::ArmatureStore::shared().addFile(kStarArmatureFile);
    if (!loadLayout(file, "result screen")) {
        sound->silenceMusic(false);  // no screen to bring it back
        return false;
    }
    addChild(layout_);

    if (win_) {
        findButton("btn_continue", kTagNext);
        PlaceDialogCard(layout_, "win_panel", "Panel_btn_continue", "btn_continue");
        // Star n sits in slot n - 1: win_1star is the lit picture and win_1star_2 the anchor for
        // its light, both in slot 0. A slot left null is skipped by setStarVisible and lightStar.
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "win_" + std::to_string(n) + "star";
            litStars_[n - 1] = layout_->findWidget(name);
            starAnchors_[n - 1] = layout_->findWidget(name + "_2");
        }
    } else {
        findButton("btn_restart", kTagReplay);
        PlaceDialogCard(layout_, "lose_panel", "Panel_btn_restart", "btn_restart");
    }
    findButton("btn_menu", kTagMenu);
    if (auto* level = layout_->find<engine::DigitLabelWidget>("AtlasLabel_level")) {
        level->setText(std::to_string(UserData::sharedUserData()->curLevel));
    }
    score_ = layout_->find<engine::DigitLabelWidget>("AtlasLabel_score");
    refreshShow();
    // Comes after findButton, because it reaches only the buttons already stored. Without it a tap
    // during the entry could start the exit while the card is still coming in.
    setAllWidgetTouchEable(false);
    return true;
}

void GameResult::findButton(const char* name, int tag) {
    engine::Widget* button = layout_->findWidget(name);
    if (!button) {
        engine::Log::write("result screen: the layout has no widget %s", name);
        return;
    }
    button->setTag(tag);
    button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
        resultCallback(sender, phase);
    });
    // The three tags are consecutive, so 20001, 20002 and 20003 land in slots 0, 1 and 2; a new
    // button needs the next tag and a longer array. The replay slot stays null after a win and the
    // next slot after a loss.
    buttons_[tag - kTagMenu] = button;
}

void GameResult::refreshShow() {
    int score = 0;
    int stars = 0;
    GlobalData::sharedGlobalData()->getCurrentGainScoreandStar(score, stars);
    // The count becomes one flag per star: 2 stars give true, true, false.
    if (win_) setStarVisible(stars > 0, stars > 1, stars > 2);
    if (score_) score_->setText(std::to_string(score));
}

void GameResult::setStarVisible(bool first, bool second, bool third) {
    const bool lit[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        if (litStars_[i]) litStars_[i]->setVisible(lit[i]);
    }
}

void GameResult::onEnter() {
    Dialog::onEnter();
    const int level = UserData::sharedUserData()->curLevel;
    const std::string name = std::to_string(level);
    if (win_) {
        umeng::MobClickCpp::finishLevel(name.c_str());
        OpJni::onEvent("win_level", "level_id", level);
    } else {
        umeng::MobClickCpp::failLevel(name.c_str());
        OpJni::onEvent("fail_level", "level_id", level);
    }
    GlobalData* global = GlobalData::sharedGlobalData();
    // Counts one more result each time the screen enters, for a win and a loss alike.
    global->setGameResut(global->getGameResut() + 1);
}

void GameResult::onEntryTransitionFinished() {
    Dialog::onEntryTransitionFinished();
    SoundControl* sound = SoundControl::sharedSoundControl();
    playEnter([this] { enterOkCallBack(); });
    // A loss stops here, so it starts neither the star animation nor the chain behind it that asks
    // for the interstitial.
    if (!win_) {
        sound->playEffect("lose", false);
        return;
    }
    layout_->playAnimation("star", [this] { enterCallback(); });
    sound->playEffect("win", false);
    int score = 0;
    int stars = 0;
    GlobalData::sharedGlobalData()->getCurrentGainScoreandStar(score, stars);
    void (GameResult::*const lights[3])() = {&GameResult::musicStar, &GameResult::musicStar1,
                                             &GameResult::musicStar2};
    // Bounded by the array as well as by the stars: 2 stars schedule lights at 0.2 and 0.7 s, 0
    // stars schedule none, and a count above 3 still ends with the third.
    for (int n = 1; n <= 3 && n <= stars; ++n) {
        auto light = lights[n - 1];
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(starEffectDelay(n)),
             engine::CallFunc::create([this, light] { (this->*light)(); })}));
    }
}

void GameResult::musicStar() {
    lightStar(1, "star1");
}

void GameResult::musicStar1() {
    lightStar(2, "star2");
}

void GameResult::musicStar2() {
    lightStar(3, "star3");
}

void GameResult::lightStar(int n, const char* sound) {
    // Played before the checks below, so the star is heard even when its anchor or the armature is
    // not there.
    SoundControl::sharedSoundControl()->playEffect(sound, false);
    const engine::Widget* anchor = starAnchors_[n - 1];
    if (!anchor) return;
    engine::Armature* light = engine::Armature::create(kStarArmature);
    if (!light) return;
    // The holder carries the place and the armature stays at its origin. It is a child of the
    // screen and not of the layout, so the card's own scaling does not reach it.
    engine::Node* holder = engine::Node::create();
    holder->setPosition(restingPlace(anchor, layout_));
    holder->addChild(light);
    light->play(kStarMovement);
    addChild(holder, kZStarEffect);
}

void GameResult::enterCallback() {
    layout_->playAnimation("on", [this] { ADEnterCallback(); });
}

void GameResult::ADEnterCallback() {
    scheduleOnce(
        kAdTimer, [this](float delay) { callWin(delay); }, 0);
}

void GameResult::callWin(float /*delay*/) {
    OpJni::mustbeShowInterstitial();
}

void GameResult::enterOkCallBack() {
    setAllWidgetTouchEable(true);
}

void GameResult::setAllWidgetTouchEable(bool enabled) {
    for (engine::Widget* button : buttons_) {
        if (button) button->setTouchEnabled(enabled);
    }
}

void GameResult::resultCallback(engine::Widget* sender, engine::TouchPhase phase) {
    if (busy_) return;
    scaleAction(phase, sender);
}

void GameResult::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // The first touch on a button brings the music back.
    SoundControl::sharedSoundControl()->silenceMusic(false);
    ShowPress(phase, widget, kQuickPressTime);
    // Other phases end here, having done no more than bring back the music and show the press.
    if (phase != engine::TouchPhase::Ended) return;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    // Stored before the exit starts, because resultOverCallBack takes no argument and reads the
    // tag when the animation has ended.
    pendingTag_ = widget->tag();
    playLeave([this] { resultOverCallBack(); });
}

void GameResult::resultOverCallBack() {
    OpJni::hiddenNativeAd();
    const char* message = nullptr;
    switch (pendingTag_) {
        case kTagMenu:
            message = kMenuMessage;
            break;
        case kTagReplay:
            message = kReplayMessage;
            break;
        case kTagNext:
            message = kNextMessage;
            break;
        default:
            // A tag that belongs to no button, such as the initial -1, posts nothing and leaves
            // the screen in place.
            return;
    }
    // Kept alive through the post: the HUD replaces the scene on it.
    engine::RefPtr<GameResult> self(this);
    engine::NotificationCenter::shared().post(message);
    removeFromParent();
}

}  // namespace game
