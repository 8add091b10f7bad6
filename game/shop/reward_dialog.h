#pragma once
// What the dialogs of the free coins and the videos share: a layout standing in the middle of
// the screen over an optional dimmed window, the root scene as their delegate, a busy flag
// against repeated taps, and the press feedback of their buttons. While a dialog shows, a touch
// that none of its widgets takes stops at the dialog, so nothing under it reacts; on a wide
// screen that includes the strips beside the layout.

#include "engine/input/touch.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class FiniteTimeAction;
class WidgetContainer;
}  // namespace engine

namespace game {

class UiDelegate;

class RewardDialog : public engine::Layer {
public:
    // The root scene, told of the dialog's outcome; may stay empty (the dialog then removes
    // itself).
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    UiDelegate* getDelegate() const { return delegate_; }
    engine::WidgetContainer* getLayout() const { return layout_; }

    bool onTouchBegan(const engine::Touch& /*touch*/) override { return isVisible(); }

    // Scales the widget to `scale` over `seconds`, then runs `then` when given; feedback still
    // running on the widget is dropped.
    static void pressScale(engine::Widget* widget, float scale, float seconds,
                           engine::FiniteTimeAction* then = nullptr);

protected:
    // Adds the layout `file`, centred, at `zOrder`, its widgets taking touches at
    // `touchPriority` (the dialog takes the rest just after), over a black colour layer of the
    // window's size at opacity 200 when `dimmed`. Null, logged, without the layout.
    engine::WidgetContainer* addLayout(const char* file, int zOrder, int touchPriority,
                                       bool dimmed);
    // The widget `name` of the layout with `tag`, its touches going to `listener`; null, logged,
    // when the layout has none.
    engine::Widget* listen(const char* name, int tag, engine::Widget::TouchListener listener);
    // The dialog's closing: `tag` and the dialog go to the delegate, or without one the dialog
    // removes itself.
    void closeWithTag(int tag);

    UiDelegate* delegate_ = nullptr;
    engine::WidgetContainer* layout_ = nullptr;
    bool busy_ = false;
};

}  // namespace game
