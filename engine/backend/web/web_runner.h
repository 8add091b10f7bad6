#pragma once
// The director in a web page: the page's canvas, frames on the browser's animation frames at the
// director's animation interval (60 a second, whatever the display's rate) on the time-of-day
// clock, the page's pointer and keys, and the saved folder kept in the browser's storage.
//
// - Frame: the canvas's size in pixels when the runner opens, with the 720 x 1280 fixed-width
//   design resolution; the page keeps the canvas at that shape when the window changes (it
//   scales it), so the game's layout never changes, as in the desktop window.
// - Input: the primary pointer (mouse button, finger, pen) is touch 0: down, moves while held,
//   up, cancelled when the browser takes it; Escape, Backspace and the browser's back button
//   are the back key.
// - Lifecycle: a hidden tab sends the current application (engine/platform/application.h) to
//   the background, shown again it comes back.
// - Storage: the settings folder ("/save", IndexedDB) is copied to the browser's storage
//   whenever one of its files has changed, looked at every few frames, and when the page goes.

#include <functional>
#include <string>

#include "engine/backend/web/web_renderer.h"

namespace engine {

class WebRunner {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;
    // Where the browser's storage is mounted (web_storage.js).
    static constexpr const char* kSavedFolder = "/save";

    // Gives the director the canvas's frame size, the design resolution, this renderer and the
    // time-of-day clock, and starts listening to the page.
    void open();
    // Frames from now on, for as long as the page lives; `betweenFrames`, when given, runs after
    // every frame. Returns at once: the browser calls back.
    void run(std::function<void()> betweenFrames = {});

    WebRenderer& renderer() { return renderer_; }

    // The one runner of the page, for the page's input callbacks; null before `open`.
    static WebRunner* current();
    void touch(int phase, float x, float y);
    void back();
    void visible(bool shown);

private:
    static void animationFrame(void* runner);
    void frame();
    // Copies the saved folder to the browser's storage when a file in it is new or replaced.
    void saveWhenChanged();

    WebRenderer renderer_;
    std::function<void()> betweenFrames_;
    double due_ = 0;  // milliseconds of the page's clock when the next frame is due
    int framesSinceLook_ = 0;
    std::string folderState_;
};

}  // namespace engine
