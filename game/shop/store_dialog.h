#pragma once
// What the store's dialogs share: the window dimmed behind them, their layout standing in the
// middle of the screen and taking touches ahead of the HUD, and the press feedback of their
// buttons. While a dialog shows, a touch that none of its widgets takes stops at the dialog, so
// nothing under it (the field, the HUD's buttons, the map) reacts; on a wide screen that
// includes the strips beside the layout.

#include "engine/input/touch.h"
#include "engine/scene/layer.h"

namespace engine {
class FiniteTimeAction;
class Widget;
class WidgetContainer;
}  // namespace engine

namespace game {

class StoreDialog : public engine::Layer {
public:
    bool onTouchBegan(const engine::Touch& /*touch*/) override { return isVisible(); }

    // Scales the widget to `scale` over `seconds`, then runs `then` when given; feedback still
    // running on the widget is dropped.
    static void pressScale(engine::Widget* widget, float scale, float seconds,
                           engine::FiniteTimeAction* then = nullptr);

protected:
    // Adds a black colour layer over the window at opacity 200 and the layout `file`, centred,
    // at `zOrder`, its widgets taking touches at `touchPriority` (the dialog takes the rest just
    // after). Null, logged with `who`, when the layout cannot be loaded.
    engine::WidgetContainer* addLayout(const char* file, int zOrder, int touchPriority,
                                       const char* who);
};

}  // namespace game
