#pragma once
// Layouts are drawn for the 720-point design width. On a wide screen (the visible width beyond
// 720) the screens stand them in the middle, as the play field is.

namespace engine {
class WidgetContainer;
}

namespace game {

// Half of what the visible width has beyond `width`: the left edge of something that wide
// standing in the middle (0 when the screen is no wider).
float CentringShift(float width);

// Moves the layout right by half of what the visible width has beyond its root widget's width.
void CentreLayout(engine::WidgetContainer* layout);

}  // namespace game
