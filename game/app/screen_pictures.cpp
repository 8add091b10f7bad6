#include "game/app/screen_pictures.h"

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/scene/picture_node.h"

namespace game {

namespace {

constexpr float kSpinnerRise = 70;
constexpr float kQuarterTurnTime = 0.5f;

}  // namespace

void FillVisibleArea(engine::Node* node) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    const engine::Size size = node->contentSize();
    node->setPosition(visible.width * 0.5f, visible.height * 0.5f);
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

engine::PictureNode* CreateLoadingPicture(engine::Node* extra) {
    engine::PictureNode* background = CreateScreenBackground(kLevelBackground);
    const float centre = background->contentSize().width * 0.5f;
    const float height = engine::Director::shared().windowSize().height * 0.25f;

    engine::PictureNode* loading = engine::PictureNode::create(kLoadingPicture);
    loading->setPosition(centre, height);
    background->addChild(loading, 0);
    if (extra) background->addChild(extra);

    engine::PictureNode* spinner = engine::PictureNode::create(kLoadingSpinner);
    spinner->setPosition(centre, height + kSpinnerRise);
    background->addChild(spinner);
    // Back to 0 after each full turn (the same look), or the next turn to 90 would run backwards.
    spinner->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(kQuarterTurnTime, 90),
         engine::RotateTo::create(kQuarterTurnTime, 180),
         engine::RotateTo::create(kQuarterTurnTime, 270),
         engine::RotateTo::create(kQuarterTurnTime, 360),
         engine::CallFunc::create([spinner] { spinner->setRotation(0); })})));
    return background;
}

}  // namespace game
