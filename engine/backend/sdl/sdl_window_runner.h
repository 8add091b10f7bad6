#pragma once
// The director in a desktop window: a resizable portrait window, 720 x 1280 design points
// scaled to fit the screen, frames at the director's animation interval (60 a second) on the
// time-of-day clock.
//
// Input: the left mouse button is touch 0 (down, moves while held, up; cancelled when the window
// loses focus mid-touch); Escape, Backspace and Android's back key are the back key; F12 saves
// the next frame as "screenshot-<frame>.png" in the screenshot folder. The frame keeps the
// size the window opened with: a resized window shows it scaled to fit, with black bars, and
// the game's layout never changes. Minimising or hiding the window sends the current
// application (engine/platform/application.h) to the background, restoring it brings it back.
// Closing the window ends `run`.

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_renderer.h"

namespace engine {

class SdlWindowRunner {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    SdlWindowRunner() = default;
    ~SdlWindowRunner();
    SdlWindowRunner(const SdlWindowRunner&) = delete;
    SdlWindowRunner& operator=(const SdlWindowRunner&) = delete;

    // Opens the window and gives the director its frame size, the 720 x 1280 fixed-width design
    // resolution, this window's renderer and the time-of-day clock. False, with a log line, when
    // there is no display: the caller can stay headless.
    bool open(const std::string& title);
    bool isOpen() const { return window_ != nullptr; }

    // Frames until the window is closed or `quit` is called. `betweenFrames`, when given, runs
    // after every frame, outside it: there the caller may end the running scene and start anew.
    void run(const std::function<void()>& betweenFrames = {});
    // One frame now: window events, the director's frame, the picture shown. False once the
    // window is closed or quit, or when it was never opened.
    bool runFrame();
    void quit() { quit_ = true; }

    void setScreenshotFolder(const std::string& folder) { screenshotFolder_ = folder; }
    // The last screenshot written, empty before the first.
    const std::string& lastScreenshot() const { return lastScreenshot_; }

    SDL_Window* window() const { return window_.get(); }
    SdlRenderer* renderer() const { return renderer_.get(); }

private:
    static bool hasDisplay();
    void handle(const SDL_Event& event);
    // From window coordinates to design points.
    Vec2 point(int x, int y) const;
    // Minimised or hidden: the application goes to the background; restored or shown: back.
    void lifecycle(Uint8 windowEvent);
    void saveScreenshot();
    void close();

    bool video_ = false;  // SDL's video subsystem started by us
    SdlHandle<SDL_Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;  // after the window: freed before it
    bool touching_ = false;
    Vec2 lastTouch_;
    bool screenshotAsked_ = false;
    bool quit_ = false;
    std::string screenshotFolder_ = ".";
    std::string lastScreenshot_;
};

}  // namespace engine
