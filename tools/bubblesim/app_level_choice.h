#pragma once
// The `level:N` step: on the level map, the table is dragged as a finger would until the row
// of level N is in view, and its button is tapped.

namespace bubblesim {

class AppRun;

// False when no level map is shown, the level has no row or is locked, or its row cannot be
// brought into view within the run's time.
bool ChooseLevelOnMap(AppRun& run, int level);

}  // namespace bubblesim
