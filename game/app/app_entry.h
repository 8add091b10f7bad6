#pragma once
// The application object the engine drives: the launch, the background and the foreground, and
// the exit when it is destroyed. Every program (the desktop window, bubblesim, the host library,
// the tests and the benchmarks) starts and stops the game through it, so they share one start-up
// and one exit order.
//
// Careful: only one AppEntry may live at a time; the game's singletons are process-wide. The
// screen is the director's frame size, which the runner sets before the launch.

#include <optional>
#include <string>
#include <utility>

#include "engine/platform/application.h"

namespace game {

struct LaunchOptions {
    LaunchOptions(std::string folder = {}, std::optional<bool> colorBlindMode = {})
        : settingsFolder(std::move(folder)), colorBlind(colorBlindMode) {}

    std::string settingsFolder;  // where the progress is saved; empty: the store's own folder
    // Switches the colour-blind mode on or off in that progress at the launch, as the player's
    // switch would; none keeps the saved switch.
    std::optional<bool> colorBlind;
};

class AppEntry : public engine::Application {
public:
    explicit AppEntry(LaunchOptions options = {});
    // The exit: runs what the host reported since the last frame, ends the director, destroys
    // the game's singletons in their order and gives the settings store back the folder it had
    // before the launch.
    ~AppEntry() override;

    // The whole launch: `startUp`, then the root scene on its title screen.
    bool didFinishLaunching() override;
    // Analytics told, frames stopped, the music paused; and back.
    void didEnterBackground() override;
    void willEnterForeground() override;

    // The launch up to the root scene: analytics, frame rate, settings folder, hooks and game
    // parts, the global game state (configuration, level count, first-run progress), the design
    // resolution for the frame, the first-run audio defaults, the host told that the game
    // started. A level can then start directly, as after its loading screen (bubblesim does).
    void startUp();

private:
    LaunchOptions options_;
    std::string formerSettingsFolder_;
    bool started_ = false;
};

// What the root scene does behind its loading screen: reads the bubble, bottom-object and
// overlay catalogues and registers their armature files, then the fixed ones.
void RegisterAnimations();

// Destroys every process-wide singleton of the game in the exit order and empties the engine's
// caches that hold game content (armatures, pictures) and the state hooks. Careful: nodes that
// still point into the catalogues must be gone first (end the director before).
void DestroyGameSingletons();

}  // namespace game
