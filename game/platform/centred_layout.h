#pragma once
// Layouts are drawn for the 720-point design width. On a wide screen (the visible width beyond
// 720) the screens stand them in the middle, as the play field is.

namespace engine {
class WidgetContainer;
}

namespace game {

// Moves the layout right by half of what the visible width has beyond its root widget's width.
void CentreLayout(engine::WidgetContainer* layout);

}  // namespace game
