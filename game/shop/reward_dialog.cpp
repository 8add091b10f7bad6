/*
 * Finds named layout widgets for the reward dialogs and ends a dialog through its delegate or by
 * self-removal.
 */
#include "game/shop/reward_dialog.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/ui/widget_container.h"
#include "game/platform/ui_delegate.h"

namespace game {

engine::Widget* RewardDialog::listen(const char* name, int tag,
                                     engine::Widget::TouchListener listener) {
    // A dialog without a layout gets null here too.
    engine::Widget* widget = layout_ ? layout_->findWidget(name) : nullptr;
    if (!widget) {
        engine::Log::write("reward dialogs: the layout has no %s", name);
        return nullptr;
    }
    widget->setTag(tag);
    widget->setTouchListener(std::move(listener));
    return widget;
}

// The dialog may be gone on return, so callers do this last.
void RewardDialog::closeWithTag(int tag) {
    if (delegate_) {
        delegate_->removeThisNode(tag, this);
    } else {
        removeFromParent();
    }
}

}  // namespace game
