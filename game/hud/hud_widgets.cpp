/*
 * Lets the HUD treat digit and text labels alike through a plain widget pointer, where null stands
 * for a missing label and is accepted by both setters.
 */
#include "game/hud/hud_widgets.h"

#include "engine/ui/label_widgets.h"

namespace game {

engine::Widget* findLabel(const engine::WidgetContainer* layout, const std::string& name,
                          bool required) {
    engine::Widget* widget = findOfKind<engine::Widget>(layout, name, required);
    // Neither label class stands for the other here, so the lookup asks for any widget and tests
    // both kinds afterwards.
    if (widget && !dynamic_cast<engine::DigitLabelWidget*>(widget) &&
        !dynamic_cast<engine::TextLabelWidget*>(widget)) {
        engine::Log::write("hud: widget \"%s\" is not a label", name.c_str());
        return nullptr;
    }
    return widget;
}

void setLabelText(engine::Widget* label, const std::string& text) {
    if (auto* digits = dynamic_cast<engine::DigitLabelWidget*>(label)) {
        digits->setText(text);
    } else if (auto* words = dynamic_cast<engine::TextLabelWidget*>(label)) {
        words->setText(text);
    }
}

void setShown(engine::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace game
