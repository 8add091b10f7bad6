#pragma once
// Layouts are drawn for the 720 x 1280 design area. On a screen of another shape the visible
// area is wider (margins beside) or taller (room above), never smaller: the screens stand their
// layouts in it by one rule. What belongs to an edge of the screen (the HUD's top panel, the
// map's top bar, the skill buttons) goes to that edge; the field keeps its place at the bottom
// and in the middle across; dialogs and the title stand in the middle.

#include <initializer_list>

#include "engine/base/geometry.h"

namespace engine {
class WidgetContainer;
}

namespace game {

// The middle of the visible area: where what stands in the middle of the screen and is not a
// layout (a dialog's plate, a celebration, a spinner, the tutorial's finger) is placed.
engine::Vec2 VisibleCentre();

// Half of what the visible width has beyond `width`: the left edge of something that wide
// standing in the middle (0 when the screen is no wider).
float CentringShift(float width);

// What the visible height has beyond the layout's root widget (0 when the screen is no taller).
float SpareHeight(const engine::WidgetContainer* layout);

// Moves the layout right by half of what the visible width has beyond its root widget's width.
void CentreLayout(engine::WidgetContainer* layout);

// CentreLayout, and up by half of what the visible height has beyond the root's height: the
// whole layout in the middle of the visible area.
void CentreLayoutOnScreen(engine::WidgetContainer* layout);

// Raises the named widgets (what belongs to the top edge of the screen) by the layout's spare
// height, so that they keep to the visible area's top edge. A name the layout lacks is skipped.
void RaiseToTopEdge(engine::WidgetContainer* layout, std::initializer_list<const char*> names);

}  // namespace game
