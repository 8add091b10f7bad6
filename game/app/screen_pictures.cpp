/*
 * Builds the backgrounds and the loading picture as node trees. FillVisibleArea is the base: it
 * centres a node and stretches each axis by itself. CreateScreenBackground applies it to a
 * picture, and CreateLoadingPicture reads the scale and position of such a background to place the
 * other pictures, so the background has to be stretched and added first.
 */
#include "game/app/screen_pictures.h"

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/picture_node.h"
#include "game/platform/centred_layout.h"

namespace game {

namespace {

constexpr float kSpinnerRise = 70;
constexpr float kQuarterTurnTime = 0.5f;

}  // namespace

void FillVisibleArea(engine::Node* node) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    const engine::Size size = node->contentSize();
    node->setPosition(VisibleCentre());
    // A zero width or height would mean dividing by zero; such a node is centred and keeps its
    // scale. A 960 x 640 picture on a 1280 x 640 area gets scales of about 1.33 and 1.
    if (size.width > 0 && size.height > 0) {
        node->setScaleX(visible.width / size.width);
        node->setScaleY(visible.height / size.height);
    }
}

engine::PictureNode* CreateScreenBackground(const std::string& picture) {
    engine::PictureNode* background = engine::PictureNode::create(picture);
    FillVisibleArea(background);
    return background;
}

engine::Node* CreateLoadingPicture(engine::Node* extra) {
    engine::Director& director = engine::Director::shared();
    engine::Node* screen = engine::Node::create();
    screen->setContentSize(director.visibleSize());
    engine::PictureNode* background = CreateScreenBackground(kLevelBackground);
    screen->addChild(background);
    // Where the background's own point (its middle, a quarter of the window up) lands.
    const engine::Vec2 place = background->convertToWorldSpace(
        {background->contentSize().width * 0.5f, director.windowSize().height * 0.25f});
    // The gap follows the background's vertical stretch: at a scale of 1.5 the spinner sits 70 *
    // 1.5 = 105 above the loading picture.
    const float rise = kSpinnerRise * background->scaleY();

    engine::PictureNode* loading = engine::PictureNode::create(kLoadingPicture);
    // A world position serves as a local one here because the screen node has no parent yet and
    // has not been moved.
    loading->setPosition(place);
    screen->addChild(loading);
    if (extra) screen->addChild(extra);

    engine::PictureNode* spinner = engine::PictureNode::create(kLoadingSpinner);
    spinner->setPosition(place.x, place.y + rise);
    screen->addChild(spinner);
    // Back to 0 after each full turn (the same look), or the next turn to 90 would run backwards.
    spinner->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(kQuarterTurnTime, 90),
         engine::RotateTo::create(kQuarterTurnTime, 180),
         engine::RotateTo::create(kQuarterTurnTime, 270),
         engine::RotateTo::create(kQuarterTurnTime, 360),
         engine::CallFunc::create([spinner] { spinner->setRotation(0); })})));
    return screen;
}

}  // namespace game
