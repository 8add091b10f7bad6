#pragma once
// The application object: brings the game up in this process and takes it down again. Every
// program (the desktop window, bubblesim, the host library, the tests and the benchmarks) starts
// and stops the game through it, so they share one start-up and one exit order.
//
// Careful: only one AppEntry may live at a time; the game's singletons are process-wide.

#include <string>

#include "engine/base/geometry.h"

namespace game {

struct LaunchOptions {
    engine::Size framePixels{720, 1280};  // the screen, in pixels
    std::string settingsFolder;           // where the progress is saved; empty: the store's own
};

class AppEntry {
public:
    explicit AppEntry(LaunchOptions options);
    // The exit: ends the director, destroys the game's singletons in their order and gives the
    // settings store back the folder it had before the launch.
    ~AppEntry();
    AppEntry(const AppEntry&) = delete;
    AppEntry& operator=(const AppEntry&) = delete;

    // The launch up to the root scene: settings folder, hooks and game parts, the global game
    // state (configuration, level count, first-run progress), the design resolution for the
    // frame and the first-run audio defaults.
    void startUp();

private:
    LaunchOptions options_;
    std::string formerSettingsFolder_;
};

// What the root scene does behind its loading screen: reads the bubble, bottom-object and
// overlay catalogues and registers their armature files, then the fixed ones.
void RegisterAnimations();

// Destroys every process-wide singleton of the game in the exit order and empties the engine's
// caches that hold game content (armatures, pictures) and the state hooks. Careful: nodes that
// still point into the catalogues must be gone first (end the director before).
void DestroyGameSingletons();

}  // namespace game
