#pragma once
// What the store's dialogs share: the window dimmed behind them and their layout standing in the
// middle of the screen and taking touches ahead of the HUD (their buttons' press feedback is
// game/platform/press_feedback.h). While a dialog shows, a touch that none of its widgets takes
// stops at the dialog, so nothing under it (the field, the HUD's buttons, the map) reacts; on a
// wide screen that includes the strips beside the layout.

#include "engine/input/touch.h"
#include "game/platform/dialog.h"

namespace engine {
class WidgetContainer;
}  // namespace engine

namespace game {

class StoreDialog : public Dialog {
public:
    bool onTouchBegan(const engine::Touch& /*touch*/) override { return isVisible(); }

protected:
    // Adds the backdrop (unless not `dimmed`; the dialog takes the touches, not the backdrop)
    // and the layout `file`, centred, at `zOrder`, its widgets taking touches at
    // `touchPriority` (the dialog takes the rest just after). Null, logged with `who`, when the
    // layout cannot be loaded.
    engine::WidgetContainer* addLayout(const char* file, int zOrder, int touchPriority,
                                       const char* who, bool dimmed = true);
};

}  // namespace game
