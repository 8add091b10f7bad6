/*
 * Builds the gift box dialog and decides how many bonus bubbles the coming level gets. A tap on
 * the box goes through DoNothing to refreshBtn, which takes away whatever stands there and has
 * CreateGift roll, store and show a new gift. The number is left in GlobalData, so the last roll
 * counts when play is pressed. The roll counter and the tap lock are static: they outlast a single
 * box, and the odds carry on from one box to the next. The loading scene factory has to be
 * installed beforehand for play to lead anywhere.
 */
#include "game/shop/giftbox.h"
#include "game/platform/press_feedback.h"

#include <string>
#include <utility>

#include "engine/actions/actions.h"
#include "engine/armature/armature_store.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/picture_node.h"
#include "engine/scene/scene.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/platform/sound_control.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

constexpr int kLayoutZOrder = 23;
constexpr int kMenuZOrder = 20;
constexpr int kPlaceholderZOrder = 50;
constexpr int kGiftZOrder = 500;
constexpr int kSparksZOrder = 600;
constexpr float kBoxScale = 0.8f;
constexpr float kGiftScale = 0.8f;
constexpr float kShineScale = 2.0f;

// A static inside the function is built on first use, so installing the factory does not depend on
// the order in which other statics are built.
Giftbox::SceneFactory& levelLoadingScene() {
    static Giftbox::SceneFactory factory;
    return factory;
}

}  // namespace

bool Giftbox::Can_click_refresh = true;
int Giftbox::click_time = 0;

void Giftbox::setLevelLoadingScene(SceneFactory factory) {
    levelLoadingScene() = std::move(factory);
}

int Giftbox::giftBubbles(int roll, int clickTime) {
    // The two bounds cut the rolls 0 to 98 into three ranges. At clickTime 0 they are 20 and 80:
    // 20 rolls give one bubble, 60 give three, 19 give five. At clickTime 3 they are 5 and 65: 5,
    // 60 and 34 rolls. From clickTime 4 on single is 0 or less, so no roll gives one bubble, and
    // the fixed bound of 60 leaves 39 rolls for five.
    const int single = 20 - 5 * clickTime;
    // Once no single bubble is left, three bubbles keep their 60 rolls.
    const int three = single >= 1 ? 80 - 5 * clickTime : 60;
    if (roll < single) return 1;
    if (roll < three) return 3;
    return 5;
}

void Giftbox::onEnter() {
    Dialog::onEnter();
    // A node can enter the stage more than once; the flag keeps a second entry from adding every
    // part again and clearing a gift already rolled.
    if (built_) return;
    built_ = true;
    build();
}

void Giftbox::build() {
    setTouchEnabled(true);
    engine::ArmatureStore::shared().addFile(kArmatureFile);
    GlobalData* global = GlobalData::sharedGlobalData();
    // Clears what an earlier box left, so pressing play without opening this one leaves the bonus
    // at 0.
    global->setGiftBubbleNum(0);
    global->setGiftShow(false);

    engine::Director& director = engine::Director::shared();
    addChild(DialogBackdrop::create(DialogBackdrop::kOpacity, false));
    if (!loadLayout(kLayoutFile, "gift box")) return;
    layout_->setTouchPriority(kTouchPriority);
    CentreLayoutOnScreen(layout_);
    addChild(layout_, kLayoutZOrder);

    for (auto [name, tag] :
         {std::pair{"btn_close", kCloseTag}, std::pair{"btn_ADplay", kPlayTag}}) {
        engine::Widget* button = layout_->findWidget(name);
        if (!button) {
            engine::Log::write("gift box: the layout has no button %s", name);
            continue;
        }
        button->setTag(tag);
        button->setTouchListener([this](engine::Widget* sender, engine::TouchPhase phase) {
            shopBtCallback(sender, phase);
        });
    }
    if (auto* level = layout_->find<engine::DigitLabelWidget>("AtlasLabel_level")) {
        level->setText(std::to_string(UserData::sharedUserData()->curLevel));
    }

    const engine::Size visible = director.visibleSize();
    engine::Widget* panel = layout_->findWidget("play_panel");
    if (!panel) engine::Log::write("gift box: the layout has no play_panel; the box sits low");
    const float panelHeight = panel ? panel->contentSize().height : 0;
    // The panel's height in the layout is moved by half of what the visible height lacks from
    // 1280. With 960 visible and the panel at y 800 this gives 800 - 160 = 640; at 1280 visible
    // the height is used unchanged.
    giftY_ = (panel ? panel->position().y : 0) - (1280 - visible.height) * 0.5f;

    engine::Node* placeholder = engine::Node::create();
    placeholder->setContentSize({visible.width, panelHeight / 3});
    placeholder->setAnchorPoint({0.5f, 0.5f});
    placeholder->setPosition(giftPlace());
    // The closed box is a child of this node and carries no gift tag itself, so removing the
    // tagged node on the first tap takes both away. It must be in place before the tap area copies
    // its size.
    addChild(placeholder, kPlaceholderZOrder, kGiftTag);
    if (engine::Armature* box = engine::Armature::create(kArmature)) {
        box->play("libaohe_Static", engine::Looping::Forever);
        box->setScale(kBoxScale);
        box->setPosition(placeholder->contentSize().width * 0.5f,
                         placeholder->contentSize().height * 0.5f);
        placeholder->addChild(box);
    }

    // A tap area over the box, ahead of the layout.
    auto* area = engine::MenuItemPicture::create(
        "", "", [this](engine::MenuItemPicture* item) { DoNothing(item); });
    area->setContentSize(placeholder->contentSize());
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(area);
    menu->setTouchPriority(kTouchPriority);
    menu->setPosition(giftPlace());
    addChild(menu, kMenuZOrder);
}

void Giftbox::shopBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    scaleAction(phase, sender);
}

void Giftbox::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    ShowPress(phase, widget, kQuickPressTime);
    if (phase != engine::TouchPhase::Ended) return;
    if (busy_) return;
    // Stays set for good: both buttons remove the box, so only the first release acts. A later
    // press still shows its feedback but does nothing more.
    busy_ = true;
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    if (widget->tag() == kCloseTag) closeGiftBox(widget);
    if (widget->tag() == kPlayTag) toPlayGame(widget);
}

void Giftbox::closeGiftBox(engine::Ref* /*sender*/) {
    SoundControl::sharedSoundControl()->playEffect("btn", false);
    removeFromParent();
}

void Giftbox::toPlayGame(engine::Ref* sender) {
    engine::RefPtr<Giftbox> keep(this);  // closing drops the scene's hold on the box
    closeGiftBox(sender);
    const SceneFactory& loading = levelLoadingScene();
    // The box has already closed at this point, so a missing factory leaves the player on the
    // scene that was running.
    if (!loading) {
        engine::Log::write("gift box: no level loading screen installed; the level waits");
        return;
    }
    engine::Director::shared().replaceScene(loading());
}

void Giftbox::DoNothing(engine::Ref* sender) {
    refreshBtn(sender);
}

void Giftbox::refreshBtn(engine::Ref* /*sender*/) {
    if (!Can_click_refresh) return;
    // The first tap takes the closed box away, later taps the gift before.
    removeChildByTag(kGiftTag);
    // Stops if something still carries the tag, so two gifts never stand on top of each other.
    if (childByTag(kGiftTag)) return;
    // The lock holds until CreateGift has put the new gift in place, which turns taps away while
    // there is nothing tagged to remove.
    Can_click_refresh = false;
    palyGiftAnimation();
}

engine::Vec2 Giftbox::giftPlace() const {
    return {VisibleCentre().x, giftY_};
}

void Giftbox::palyGiftAnimation() {
    SoundControl::sharedSoundControl()->playEffect("ui_open_chest", false);
    if (engine::Armature* sparks = engine::Armature::create(kArmature)) {
        sparks->setPosition(giftPlace());
        addChild(sparks, kSparksZOrder);
        sparks->setMovementHandler(
            [this](engine::Armature* armature, engine::MovementEvent event,
                   const std::string& movement) { movementCallback(armature, event, movement); });
        // Although the animation is set to loop, movementCallback removes the sparks at the first
        // event that is not a start.
        sparks->play("Lizi", engine::Looping::Forever);
    }
    CreateGift(nullptr);
}

void Giftbox::movementCallback(engine::Armature* armature, engine::MovementEvent event,
                               const std::string& /*movement*/) {
    // The sparks go after one round.
    if (event != engine::MovementEvent::Start) armature->removeFromParent();
}

void Giftbox::CreateGift(engine::Ref* /*sender*/) {
    OpJni::showGiftAd();
    // The cast drops the fraction: a unit value of 0.65 gives 64.35 and so roll 64. That means
    // three bubbles on the first roll of the process, but five once four rolls have gone before.
    const int roll = static_cast<int>(engine::Random::shared().nextUnit() * kRollRange);
    const int bubbles = giftBubbles(roll, click_time);
    GlobalData::sharedGlobalData()->setGiftBubbleNum(bubbles);

    // The picture is named after the number of bubbles, so each value that giftBubbles can return
    // needs a picture of its own.
    engine::PictureNode* gift =
        engine::PictureNode::create("UI/UI/ADplay/" + std::to_string(bubbles) + ".png");
    gift->setPosition(giftPlace());
    gift->setScale(kGiftScale);
    // Takes over the tag of the closed box, which is how the next tap finds and removes this gift,
    // together with the shine attached to it.
    addChild(gift, kGiftZOrder, kGiftTag);
    if (engine::Armature* shine = engine::Armature::create(kArmature)) {
        shine->play("Shuaxin", engine::Looping::Forever);
        shine->setScale(kShineScale);
        shine->setPosition(gift->contentSize().width * 0.9f, gift->contentSize().height * 0.1f);
        gift->addChild(shine);
    }
    Can_click_refresh = true;
    // Counted after the roll, so the first one uses clickTime 0.
    ++click_time;
}

}  // namespace game
