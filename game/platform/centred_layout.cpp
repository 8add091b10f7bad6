/*
 * Centres a layout by its root widget's width, and leaves its position alone when there is no root
 * or no spare width.
 */
#include "game/platform/centred_layout.h"

#include "engine/director/director.h"
#include "engine/ui/widget_container.h"

namespace game {

float CentringShift(float width) {
    const float spare = engine::Director::shared().visibleSize().width - width;
    // For example, 960 visible and 720 wide leaves 240, so the shift is 120.
    return spare > 0 ? spare * 0.5f : 0;
}

void CentreLayout(engine::WidgetContainer* layout) {
    const engine::Widget* root = layout->rootWidget();
    if (!root) return;
    const float shift = CentringShift(root->contentSize().width);
    if (shift > 0) layout->setPosition(shift, layout->position().y);
}

}  // namespace game
