#pragma once
// Looking up the widgets of the HUD's layout and writing to them. Each part of the HUD finds the
// widgets of its own role; a missing required widget is logged and the part runs without it.

#include <string>

#include "engine/base/log.h"
#include "engine/ui/widget_container.h"

namespace game {

// A widget of the layout of kind T; missing required ones and ones of another kind are logged.
template <class T>
T* findOfKind(const engine::WidgetContainer* layout, const std::string& name, bool required) {
    engine::Widget* widget = layout->findWidget(name);
    if (!widget) {
        if (required) engine::Log::write("hud: the layout has no widget \"%s\"", name.c_str());
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(widget);
    if (!typed) engine::Log::write("hud: widget \"%s\" is of the wrong kind", name.c_str());
    return typed;
}

// A digit label or a text label.
engine::Widget* findLabel(const engine::WidgetContainer* layout, const std::string& name,
                          bool required);
// Sets the text of a digit or text label; nothing for none.
void setLabelText(engine::Widget* label, const std::string& text);
void setShown(engine::Widget* widget, bool shown);

}  // namespace game
