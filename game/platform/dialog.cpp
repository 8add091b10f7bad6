/*
 * Runs a dialog's layout through entering and leaving, and gives it a backdrop that can claim
 * touches. Both animations take a callback that runs at once when nothing can be played. Leaving
 * for good sets the busy flag, which nothing here clears, so a later playLeave is refused.
 */
#include "game/platform/dialog.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/widget_container.h"

namespace game {

DialogBackdrop::DialogBackdrop(uint8_t opacity, bool takesTouches)
    : engine::ColorLayer({0, 0, 0, opacity}) {
    if (!takesTouches) return;
    setTouchEnabled(true);
    setSwallowsTouches(true);
}

bool DialogBackdrop::onTouchBegan(const engine::Touch& /*touch*/) {
    // A hidden backdrop claims no touch.
    return isVisible();
}

engine::WidgetContainer* Dialog::loadLayout(const char* file, const char* who) {
    layout_ = engine::LayoutReader::shared().load(file);
    if (!layout_) engine::Log::write("%s: no layout %s", who, file);
    return layout_;
}

void Dialog::playEnter(const std::function<void()>& entered) {
    if (layout_) {
        layout_->stopAnimation("Remove");
        if (layout_->playAnimation("Add", entered)) return;
    }
    if (entered) entered();
}

bool Dialog::playLeave(const std::function<void()>& left, Leave how) {
    if (busy_) return false;
    if (how == Leave::ForGood) busy_ = true;
    if (layout_) {
        if (how == Leave::ForNow) layout_->stopAnimation("Add");
        if (layout_->playAnimation("Remove", left)) return true;
    }
    // `left` may delete this dialog, so no member is read after it.
    if (left) left();
    return true;
}

}  // namespace game
