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

private:
    void frameDone() override;

    game::AppEntry app_;
    std::ostream& out_;
    std::string screen_ = "none";
    bool launched_ = false;
};

}  // namespace bubblesim
