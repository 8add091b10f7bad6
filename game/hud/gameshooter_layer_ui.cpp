// The HUD's construction: its layout, the level's parameters for every part, and the redraw of
// every frame.

#include "engine/director/director.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/partial_picture.h"
#include "engine/ui/widget_container.h"
#include "game/core/gameshooter_scene.h"
#include "game/core/map_layer.h"
#include "game/core/play_field.h"
#include "game/data/level_data.h"
#include "game/hud/gameshooter_layer.h"
#include "game/platform/centred_layout.h"
#include "game/platform/op_jni.h"
#include "game/state/global_data.h"
#include "game/state/user_data.h"

namespace game {

namespace {

// Asked before the game scene, so a tap on a HUD button never fires a shot.
constexpr int kLayoutTouchPriority = -1;
// Shots added by the pre-level skill.
constexpr int kAddBubbleToolShots = 5;
// What belongs to the top edge of the screen: the panel and what stands on it.
constexpr std::initializer_list<const char*> kTopEdgeWidgets = {"main_goal", "main_top",
                                                                "main_goal_centre"};

// On a screen taller than the field the top panel keeps to the top edge, and the room between
// it and the field's top band (which the panel covers on a 9:16 screen) shows the level's
// background: the player sees the same rows on every shape, and rows scrolled out of the field
// never show there.
void coverAboveField(engine::Node* hud, float panelHeight) {
    if (SpareHeightAboveField() <= 0) return;
    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::PartialPicture* cover = engine::PartialPicture::create(GameshooterScene::kBackground);
    const engine::Size size = cover->contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Laid exactly over the scene's background, of which it shows the top part.
    cover->setPosition(visible.width / 2, visible.height / 2);
    cover->setScaleX(visible.width / size.width);
    cover->setScaleY(visible.height / size.height);
    const float bandFoot = PlayFieldOrigin().y + kPlayFieldHeight - panelHeight;
    cover->setTopFraction((visible.height - bandFoot) / visible.height);
    hud->addChild(cover, GameshooterLayer::kZFieldCover);
}

}  // namespace

void GameshooterLayer::initUi() {
    OpJni::hiddenBanner();

    // Without its file (the reader says why) the HUD still runs, with nothing to show.
    layout_ = engine::LayoutReader::shared().load(kLayoutFile);
    if (!layout_) layout_ = engine::WidgetContainer::create();
    // It stands over the field, which a wide screen shows in the middle; its top panel keeps to
    // the top edge of a taller screen.
    CentreLayout(layout_);
    RaiseToTopEdge(layout_, kTopEdgeWidgets);
    layout_->setTouchPriority(kLayoutTouchPriority);
    addChild(layout_, kZLayout);
    findWidgets();
    coverAboveField(this, getUpPannelSize().height);

    labels.show();
    scoring.createStarArmatures();
    shots.createLabel(map_layer);
    replaceComboBoneWithLabel();
    getUiParam();
    messages.initAcceptObserMsg();
    refreshShow();
}

void GameshooterLayer::findWidgets() {
    const engine::WidgetContainer* layout = layout_;
    goals.findWidgets(layout);
    scoring.findWidgets(layout);
    buttons.findWidgets(layout);
    labels.findWidgets(layout);
}

void GameshooterLayer::getUiParam() {
    skills.load();
    const LevelData& level = *LevelData::getInstance();
    goals.load(level);
    scoring.setThresholds(level.star1, level.star2, level.star3);
    // The gift box's bubbles belong to this level alone: left in place they would be given
    // again to every later level that opens without a gift box.
    GlobalData* global = GlobalData::sharedGlobalData();
    shots.left = level.ballNumber + global->getGiftBubbleNum() +
                 (skills.preLevel.extraShots ? kAddBubbleToolShots : 0);
    global->setGiftBubbleNum(0);
}

// The redraw.

void GameshooterLayer::refreshShow() {
    setScoreString(scoring.score);
    setStarShow();
    setGoalState();
    skills.show();
    shots.show();
}

void GameshooterLayer::setScoreString(int n) {
    scoring.showScore(n);
}

void GameshooterLayer::setGoalState() {
    goals.show();
    goals.showSymbol(UserData::sharedUserData()->GetIsColorBlindOn());
}

void GameshooterLayer::setStarShow() {
    for (HudScore::Star* star : scoring.awardStars()) createStarArm(star->arm);
    scoring.showProgress();
}

int GameshooterLayer::getStarNum() const {
    return scoring.stars();
}

int GameshooterLayer::starProgressPercent() const {
    return scoring.progressPercent();
}

engine::Vec2 GameshooterLayer::getStarPosition(int n) const {
    return scoring.starPosition(n);
}

engine::Size GameshooterLayer::getUpPannelSize() const {
    return goals.panelSize();
}

}  // namespace game
