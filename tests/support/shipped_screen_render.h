#pragma once
// Drawing the game's own screens in a test: the shipped content on SDL's dummy drivers, the
// application started on tall and on wide frames, and each drawn frame kept in
// $BUBBLE_SCREENSHOTS (when set, a folder that exists) as NAME_WxH.png, so that it can be looked
// at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_runner.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/base/geometry.h"
#include "engine/content/file_access.h"
#include "engine/director/director.h"
#include "game/app/app_entry.h"
#include "support/temp_content.h"

namespace testing_support {

// "720x1280": the frame as test names and screenshot files give it.
inline std::string FrameName(engine::Size frame) {
    return std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height));
}

// The frames every screen is drawn on, for INSTANTIATE_TEST_SUITE_P with `FrameTestName`: 9:16,
// a 4:3 and a 16:10 tablet, and a phone taller than 9:16.
inline auto TallAndWideFrames() {
    return ::testing::Values(engine::Size{720, 1280}, engine::Size{768, 1024},
                             engine::Size{800, 1280}, engine::Size{1080, 2340});
}
inline std::string FrameTestName(const ::testing::TestParamInfo<engine::Size>& info) {
    return FrameName(info.param);
}

// The application launched on `frame` with a first start's progress, short of its root scene.
struct StartedApp {
    explicit StartedApp(engine::Size frame)
        : runner(frame), app(game::LaunchOptions{settings.path()}) {
        app.startUp();
    }
    TempFolder settings;
    engine::HeadlessRunner runner;
    game::AppEntry app;
};

class ShippedScreenRender : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        formerRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    }
    void TearDown() override { engine::FileAccess::shared().setContentRoot(formerRoot_); }

    // The running scene as it stands, drawn off-screen on the frame's size, and kept under
    // `name` when screenshots are asked for. Null when no off-screen renderer can be made.
    static std::unique_ptr<engine::SdlOffscreen> drawRunningScene(engine::Size frame,
                                                                  const std::string& name) {
        std::unique_ptr<engine::SdlOffscreen> offscreen =
            engine::SdlOffscreen::create(int(frame.width), int(frame.height));
        if (!offscreen) return nullptr;
        engine::Director& director = engine::Director::shared();
        director.setRenderer(&offscreen->renderer());
        director.render();
        director.setRenderer(nullptr);
        if (const char* folder = std::getenv("BUBBLE_SCREENSHOTS")) {
            const std::string file =
                std::string(folder) + "/" + name + "_" + FrameName(frame) + ".png";
            EXPECT_TRUE(offscreen->renderer().saveFrame(file)) << file;
        }
        return offscreen;
    }

private:
    std::string formerRoot_;
};

}  // namespace testing_support
