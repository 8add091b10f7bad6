#include "game/shop/reward_dialog.h"

#include <utility>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"
#include "game/platform/ui_delegate.h"

namespace game {

namespace {
constexpr uint8_t kDimOpacity = 200;
}  // namespace

void RewardDialog::pressScale(engine::Widget* widget, float scale, float seconds,
                              engine::FiniteTimeAction* then) {
    widget->stopAllActions();
    engine::FiniteTimeAction* scaling = engine::ScaleTo::create(seconds, scale);
    widget->runAction(then ? engine::Sequence::create({scaling, then}) : scaling);
}

engine::WidgetContainer* RewardDialog::addLayout(const char* file, int zOrder, int touchPriority,
                                                 bool dimmed) {
    if (dimmed) {
        addChild(engine::ColorLayer::create({0, 0, 0, kDimOpacity},
                                            engine::Director::shared().windowSize()));
    }
    layout_ = engine::LayoutReader::shared().load(file);
    if (!layout_) {
        engine::Log::write("reward dialogs: no layout %s", file);
        return nullptr;
    }
    layout_->setTouchPriority(touchPriority);
    CentreLayout(layout_);
    addChild(layout_, zOrder);
    setTouchPriority(touchPriority + 1);
    setTouchEnabled(true);
    return layout_;
}

engine::Widget* RewardDialog::listen(const char* name, int tag,
                                     engine::Widget::TouchListener listener) {
    engine::Widget* widget = layout_ ? layout_->findWidget(name) : nullptr;
    if (!widget) {
        engine::Log::write("reward dialogs: the layout has no %s", name);
        return nullptr;
    }
    widget->setTag(tag);
    widget->setTouchListener(std::move(listener));
    return widget;
}

void RewardDialog::closeWithTag(int tag) {
    if (delegate_) {
        delegate_->removeThisNode(tag, this);
    } else {
        removeFromParent();
    }
}

}  // namespace game
