#pragma once
// The whole application running in this process from its launch, headless, as a phone runs it:
// AppEntry launched by the headless runner, the root scene, the screens, the levels. Prints a
// line whenever the top-most screen changes.

#include <iosfwd>
#include <string>

#include "game/app/app_entry.h"
#include "tools/bubblesim/frame_run.h"
#include "tools/bubblesim/run_options.h"

namespace bubblesim {

class AppRun : public FrameRun {
public:
    // Launches at once; `launched` says whether the application started with its root scene.
    AppRun(const RunOptions& options, const std::string& settingsFolder, std::ostream& out);

    bool launched() const { return launched_; }
    // The running level, when a level is the running scene.
    game::GameshooterScene* game() const override;
    const std::string& screen() const { return screen_; }
    // Frames until the screen is idle (app_screens.h) and has not changed for a quarter of a
    // second, so the press and closing animations a step set off have played; false when the
    // time is up first.
    bool settle();

private:
    void frameDone() override;

    game::AppEntry app_;
    std::ostream& out_;
    std::string screen_ = "none";
    int64_t screenSince_ = 0;  // the frame the screen last changed
    bool launched_ = false;
};

}  // namespace bubblesim
