#pragma once
// The `level:N` step: on the level map, the table is dragged as a finger would until the row
// of level N is in view, and its button is tapped.

namespace engine {
class Node;
}

namespace bubblesim {

class AppRun;

// Level N's button on the level map when its row is in view and the level is open; null
// otherwise.
engine::Node* LevelButtonInView(int level);

// False when no level map is shown, the level has no row or is locked, or its row cannot be
// brought into view within the run's time.
bool ChooseLevelOnMap(AppRun& run, int level);

}  // namespace bubblesim
