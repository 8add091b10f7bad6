/*
 * Asks the settings store between frames whether saving fails and, the first time it does, puts up
 * a banner that follows the running scene until its countdown ends. shown_ stays set afterwards,
 * so later failures show nothing. Both the countdown and the destructor end in takeAway, which
 * detaches the banner and gives up the reference.
 */
#include "desktop/save_notice.h"

#include "engine/director/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/labels.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace desktop {
namespace {

constexpr float kBannerHeight = 160;
constexpr const char* kFont = "fonts/round.ttf";

engine::TextLabel* line(const std::string& text, float size, float y, float width) {
    engine::TextLabel* label = engine::TextLabel::create(text, kFont, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(width / 2, y);
    label->setColor({255, 255, 255});
    return label;
}

}  // namespace

SaveNotice::~SaveNotice() {
    takeAway();
}

engine::Node* SaveNotice::makeBanner() const {
    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::ColorLayer* banner =
        engine::ColorLayer::create({150, 30, 30, 235}, {visible.width, kBannerHeight});
    // In a view 960 high this is y 800, leaving exactly the banner's 160 up to the top edge.
    banner->setPosition(0, visible.height - kBannerHeight);
    banner->addChild(line("Your progress cannot be saved", 36, 108, visible.width));
    banner->addChild(line("The game's data folder is read-only or full.", 24, 60, visible.width));
    return banner;
}

void SaveNotice::betweenFrames() {
    if (!shown_ && engine::SettingsStore::shared().savingFails()) {
        shown_ = true;
        framesLeft_ = kShownFrames;
        banner_ = makeBanner();
        // This reference keeps the banner alive while it has no parent, as between two scenes.
        banner_->retain();
    }
    if (!banner_) return;
    // Counted down before use: the banner stays through 359 calls and goes on the 360th.
    if (--framesLeft_ <= 0) {
        takeAway();
        return;
    }
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (scene && banner_->parent() != scene) {  // a new level replaced the scene
        banner_->removeFromParent(false);
        scene->addChild(banner_, kZOrder);
    }
}

void SaveNotice::takeAway() {
    if (!banner_) return;
    banner_->removeFromParent();
    banner_->release();
    banner_ = nullptr;
}

}  // namespace desktop
