/*
 * Measures how much larger the visible area is than a layout's root widget and moves layouts or
 * single widgets by that spare room. Spare room is never negative, so a screen no larger than the
 * layout moves nothing. Sideways moves set x outright, while upward moves add to the current y, so
 * repeating one raises things again.
 */
#include "game/platform/centred_layout.h"

#include "engine/director/director.h"
#include "engine/ui/widget_container.h"

namespace game {

engine::Vec2 VisibleCentre() {
    const engine::Size visible = engine::Director::shared().visibleSize();
    return {visible.width * 0.5f, visible.height * 0.5f};
}

float CentringShift(float width) {
    const float spare = engine::Director::shared().visibleSize().width - width;
    // For example, a visible width of 960 and a width of 720 leave 240 spare, so the shift is 120.
    return spare > 0 ? spare * 0.5f : 0;
}

float SpareHeight(const engine::WidgetContainer* layout) {
    const engine::Widget* root = layout ? layout->rootWidget() : nullptr;
    if (!root) return 0;
    const float spare =
        engine::Director::shared().visibleSize().height - root->contentSize().height;
    return spare > 0 ? spare : 0;
}

void CentreLayout(engine::WidgetContainer* layout) {
    const engine::Widget* root = layout->rootWidget();
    if (!root) return;
    const float shift = CentringShift(root->contentSize().width);
    if (shift > 0) layout->setPosition(shift, layout->position().y);
}

void CentreLayoutOnScreen(engine::WidgetContainer* layout) {
    CentreLayout(layout);
    const float up = SpareHeight(layout) * 0.5f;
    // Only half the spare height here; RaiseToTopEdge uses all of it.
    if (up > 0) layout->setPosition(layout->position().x, layout->position().y + up);
}

void RaiseToTopEdge(engine::WidgetContainer* layout, std::initializer_list<const char*> names) {
    const float up = SpareHeight(layout);
    if (up <= 0) return;
    for (const char* name : names) {
        if (engine::Widget* widget = layout->findWidget(name)) {
            widget->setPosition(widget->position().x, widget->position().y + up);
        }
    }
}

}  // namespace game
