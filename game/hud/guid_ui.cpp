/*
 * Lays a level's tutorial over the field and walks through its pages. `init` builds the dimming
 * and the layout and shows the first page; from then on `page` decides what `refreshShow` puts up:
 * a hint, the finger, or the leaving animation once the pages run out. The skip button moves
 * `page` on, while a shot reported by the notification center can end the tutorial from outside.
 * Both ways meet in `finish`, which sets the tutorial-ended flag that `init` cleared.
 */
#include "game/hud/guid_ui.h"

#include "engine/actions/transform_actions.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/notification_center.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget_container.h"
#include "game/data/ui_config.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/centred_layout.h"
#include "game/platform/press_feedback.h"
#include "game/platform/sound_control.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr float kPressScale = 0.8f;

}  // namespace

GuidUi* GuidUi::create() {
    GuidUi* guide = engine::make<GuidUi>();
    return guide->init() ? guide : nullptr;
}

// The maker and the read-ahead are handed over separately, so `init` does not count on `readAhead`
// having run and asks for the same files itself.
void GuidUi::useAsTutorial() {
    GameshooterLayer::setGuideFactory([]() -> engine::Node* { return create(); }, readAhead);
}

void GuidUi::readAhead() {
    engine::LayoutReader::shared().readAhead(kLayoutFile);
    engine::ArmatureStore::shared().addFile(kFingerArmatureFile);
}

bool GuidUi::init() {
    // Cleared before anything is shown: on a level with a tutorial the HUD refuses pause while
    // this flag is false.
    UserData::sharedUserData()->setIsYingdaoEnd(false);

    const engine::Size window = engine::Director::shared().windowSize();
    // The overlay is stacked in three z-orders: the dimming at 0, the layout at 1 and later the
    // finger at 2.
    addChild(DialogBackdrop::create(DialogBackdrop::kOpacity, false), 0, kTagDim);

    if (!loadLayout(kLayoutFile, "tutorial")) return false;
    // Its pages point at the field, which a wide screen shows in the middle.
    CentreLayout(layout_);
    layout_->setTouchPriority(kTouchPriority);
    addChild(layout_, 1);
    // The pages' dimming is the layout's panel, as large as the design area: the whole visible
    // area takes its colour instead, so a wide or a tall screen is dimmed to its edges.
    if (auto* panel = layout_->find<engine::Panel>("guid_main_pannel")) {
        // The colour moves to a layer of window size, and the panel then loses its own, or its
        // area would be dimmed twice.
        if (panel->hasBackground()) {
            addChild(engine::ColorLayer::create(panel->background(), window), 0, kTagPageDim);
            panel->removeBackground();
        }
    }

    notice = layout_->find<engine::TextLabelWidget>("guid_notice");
    if (!notice) engine::Log::write("tutorial: the layout has no text label guid_notice");
    skip = layout_->findWidget("guid_skip_pic");
    if (skip) {
        skip->setTouchEnabled(true);
        skip->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            pannelTouchEvent(sender, phase);
        });
        // The button rests at the layout's own scale: at 0.5 a press shrinks it to 0.5 * 0.8 =
        // 0.4, and the release returns it to 0.5 instead of 1.
        skip_scale = skip->scale();
    } else {
        engine::Log::write("tutorial: the layout has no skip button guid_skip_pic");
    }

    // Set before `refreshShow`, which looks up the pages by this level.
    level = UserData::sharedUserData()->curLevel;
    engine::ArmatureStore::shared().addFile(kFingerArmatureFile);
    refreshShow();
    return true;
}

void GuidUi::onEntryTransitionFinished() {
    Dialog::onEntryTransitionFinished();
    // The handler captures `this`, so `onExit` has to take it away before the overlay goes.
    engine::NotificationCenter::shared().addObserver(
        this, GameshooterLayer::kShotMessage,
        [this](engine::Ref* sender) { closeGuidCallback(sender); });
    playEnter();
}

void GuidUi::onExit() {
    engine::NotificationCenter::shared().removeAllObservers(this);
    Dialog::onExit();
}

void GuidUi::refreshShow() {
    // A copy, which keeps `item` below valid until the method returns.
    const std::vector<GUIDITEM> pages = UiConfig::getInstance()->getGuidPicArray(level).picarray;
    // With two pages, 0 and 1 are shown and the second tap makes `page` 2, which starts the
    // leaving. A level without pages leaves straight away.
    if (page >= static_cast<int>(pages.size())) {
        playLeave([this] { guidFingerCallback(this); });
        return;
    }
    const GUIDITEM& item = pages[page];
    if (item.picname == kFingerPage) {
        showFingerPage();
        return;
    }
    if (notice) {
        notice->setText(item.noticestr);
        notice->setFontSize(static_cast<float>(item.fontsize));
    }
    setPicVisible(item.picname);
}

// Opens the field to the player: the panels stop taking touches, both dimmings go, and the skip
// button is hidden, so the page waits for the shot message that calls `closeGuidCallback`.
void GuidUi::showFingerPage() {
    auto setVisible = [this](const char* name, bool visible) {
        if (engine::Widget* widget = layout_->findWidget(name)) widget->setVisible(visible);
    };
    setVisible("guid_main_pannel_pic", false);
    setVisible("guid_skip_pic", false);
    setVisible("guid_finger_flag", false);
    if (engine::Widget* root = layout_->findWidget("guid_pannal_root"))
        root->setTouchEnabled(false);
    if (auto* panel = layout_->find<engine::Panel>("guid_main_pannel")) {
        panel->setTouchEnabled(false);
    }
    if (engine::Node* pageDim = childByTag(kTagPageDim)) pageDim->setVisible(false);
    // The finger points at the field, which stays clear of the dimming even when it is the
    // first page.
    if (engine::Node* dim = childByTag(kTagDim)) dim->setVisible(false);

    finger = engine::Armature::create(kFingerArmature);
    // Without the armature the page is merely empty; the first shot still ends it.
    if (!finger) {
        engine::Log::write("tutorial: no armature %s", kFingerArmature);
        return;
    }
    finger->setPosition(VisibleCentre());
    addChild(finger, 2);
    finger->play("add");
}

void GuidUi::setPicVisible(const std::string& name) {
    // Covers the tutorials of all levels, not just this one, because one layout holds their
    // pictures and a picture left visible would show through.
    for (const GUIDPARAM& tutorial : UiConfig::getInstance()->guid_param) {
        for (const GUIDITEM& item : tutorial.picarray) {
            // This name marks a kind of page, which `refreshShow` sends to `showFingerPage`, and
            // not a picture.
            if (item.picname == kFingerPage) continue;
            if (engine::Widget* picture = layout_->findWidget(item.picname)) {
                picture->setVisible(false);
            }
        }
    }
    if (engine::Widget* picture = layout_->findWidget(name)) picture->setVisible(true);
}

void GuidUi::pannelTouchEvent(engine::Widget* sender, engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            sender->runAction(engine::ScaleTo::create(kQuickPressTime, skip_scale * kPressScale));
            break;
        case engine::TouchPhase::Cancelled:
            sender->runAction(engine::ScaleTo::create(kQuickPressTime, skip_scale));
            break;
        case engine::TouchPhase::Ended:
            sender->runAction(engine::ScaleTo::create(kQuickPressTime, skip_scale));
            SoundControl::sharedSoundControl()->playEffect("btn", false);
            // The page turns on release; a cancelled press only restores the button's size.
            ++page;
            refreshShow();
            // The full backdrop serves the first page; after a turn only the pages' own dimming
            // remains, where the layout gave one.
            if (engine::Node* dim = childByTag(kTagDim)) dim->setVisible(false);
            break;
        case engine::TouchPhase::Moved:
            break;
    }
}

void GuidUi::closeGuidCallback(engine::Ref* /*sender*/) {
    // Leaving, the overlay goes at the end of "Remove"; otherwise at once, its animations with it.
    if (busy_) return;
    // The pointer is cleared along with the removal, so `getFinger` does not hand out a node that
    // is gone.
    if (finger) {
        finger->stopAllActions();
        finger->removeFromParent();
        finger = nullptr;
    }
    finish();
}

void GuidUi::guidFingerCallback(engine::Node* /*node*/) {
    finish();
}

void GuidUi::finish() {
    // The flag first: removing the overlay may drop its last reference.
    UserData::sharedUserData()->setIsYingdaoEnd(true);
    removeFromParent();
}

}  // namespace game
