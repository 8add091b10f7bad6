#pragma once
// A level started as after its loading screen: the current level set and a new game scene run
// by the director.

namespace game {

class AppEntry;
class GameshooterScene;

// The game scene's layer of the new scene, or null when it could not be made (the director then
// runs the empty scene). Careful: the scene replaces the running one at the end of the frame.
GameshooterScene* StartLevel(int level);

// The launch straight into a level, without the loading, title and map screens (the desktop's
// `--level N`, bubblesim and the benchmarks): `app.startUp()`, the animations the loading screen
// would register, then `StartLevel(level)`.
GameshooterScene* LaunchIntoLevel(AppEntry& app, int level);

}  // namespace game
