#include "engine/backend/web/web_runner.h"

#include <dirent.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <utility>

#include "engine/backend/web/web_library.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"

namespace engine {

namespace {
WebRunner* opened = nullptr;
// How often the saved folder is looked at: its state is a directory listing.
constexpr int kFramesBetweenLooks = 15;
// Frames run at most this many at once to catch up after a stall (a busy tab): no burst.
constexpr int kMostFramesAtOnce = 4;

// The names, inode numbers, sizes and times of the folder's files: the store writes a new file
// and renames it over the old one, so a save always changes this.
std::string folderState(const char* folder) {
    std::string state;
    DIR* listing = opendir(folder);
    if (!listing) return state;
    while (dirent* entry = readdir(listing)) {
        struct stat info;
        const std::string path = std::string(folder) + "/" + entry->d_name;
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        state += path + ":" + std::to_string(info.st_ino) + ":" + std::to_string(info.st_size) +
                 ":" + std::to_string(info.st_mtime) + ";";
    }
    closedir(listing);
    return state;
}
}  // namespace

WebRunner* WebRunner::current() {
    return opened;
}

void WebRunner::open() {
    opened = this;
    int pixels[2] = {kDesignWidth, kDesignHeight};
    bubble_canvas_pixels(pixels);
    Director& director = Director::shared();
    director.setFrameSize(Size(float(pixels[0]), float(pixels[1])));
    director.setDesignResolution({kDesignWidth, kDesignHeight}, ResolutionPolicy::FixedWidth);
    director.setRenderer(&renderer_);
    Clock::useSystem();
    folderState_ = folderState(kSavedFolder);
    bubble_page_listen();
}

void WebRunner::run(std::function<void()> betweenFrames) {
    betweenFrames_ = std::move(betweenFrames);
    due_ = emscripten_get_now();
    emscripten_set_main_loop_arg(&WebRunner::animationFrame, this, 0, 0);
}

void WebRunner::animationFrame(void* runner) {
    static_cast<WebRunner*>(runner)->frame();
}

void WebRunner::frame() {
    Director& director = Director::shared();
    const double interval = director.animationInterval() * 1000;
    const double now = emscripten_get_now();
    if (now - due_ > kMostFramesAtOnce * interval) due_ = now;
    for (int i = 0; i < kMostFramesAtOnce && now >= due_; ++i) {
        due_ += interval;
        if (!director.isAnimating()) continue;  // the canvas keeps its picture
        director.mainLoop(static_cast<float>(director.animationInterval()));
        if (betweenFrames_) betweenFrames_();
    }
    if (++framesSinceLook_ >= kFramesBetweenLooks) {
        framesSinceLook_ = 0;
        saveWhenChanged();
    }
}

void WebRunner::saveWhenChanged() {
    std::string state = folderState(kSavedFolder);
    if (state == folderState_) return;
    folderState_ = std::move(state);
    bubble_storage_save();
}

void WebRunner::touch(int phase, float x, float y) {
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                 TouchPhase::Cancelled};
    if (phase < 0 || phase > 3) return;
    Director::shared().queueTouch(phases[phase], 0, Director::shared().pixelToPoint({x, y}));
}

void WebRunner::back() {
    Director::shared().queueKey(Key::Back);
}

void WebRunner::visible(bool shown) {
    Application* app = Application::current();
    if (!app) return;
    Log::write(shown ? "web: the page is shown again" : "web: the page is hidden");
    if (shown) {
        app->enterForeground();
    } else {
        app->enterBackground();
        saveWhenChanged();  // a hidden tab may be closed without another frame
    }
}

}  // namespace engine

// The page's listeners (web_library.js) call these.
extern "C" {

EMSCRIPTEN_KEEPALIVE void bubble_touch(int phase, float x, float y) {
    if (engine::WebRunner* runner = engine::WebRunner::current()) runner->touch(phase, x, y);
}

EMSCRIPTEN_KEEPALIVE void bubble_back() {
    if (engine::WebRunner* runner = engine::WebRunner::current()) runner->back();
}

EMSCRIPTEN_KEEPALIVE void bubble_visible(int shown) {
    if (engine::WebRunner* runner = engine::WebRunner::current()) runner->visible(shown != 0);
}
}
