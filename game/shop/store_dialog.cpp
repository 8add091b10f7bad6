/*
 * Puts a dialog's layout on the screen and ranks its touches.
 */
#include "game/shop/store_dialog.h"

#include "engine/ui/widget_container.h"
#include "game/platform/centred_layout.h"

namespace game {

engine::WidgetContainer* StoreDialog::addLayout(const char* file, int zOrder, int touchPriority,
                                                const char* who, bool dimmed) {
    if (dimmed) addChild(DialogBackdrop::create(DialogBackdrop::kOpacity, false));
    engine::WidgetContainer* layout = loadLayout(file, who);
    if (!layout) return nullptr;
    layout->setTouchPriority(touchPriority);
    CentreLayoutOnScreen(layout);
    addChild(layout, zOrder);
    // A smaller number is served first: with widgets at -1280 the dialog stands at -1279 and gets
    // only what they leave.
    setTouchPriority(touchPriority + 1);
    setTouchEnabled(true);
    return layout;
}

}  // namespace game
