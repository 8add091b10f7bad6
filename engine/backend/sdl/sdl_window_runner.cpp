/*
 * Runs the director in an SDL window and feeds it mouse, key and window events. open starts the
 * video subsystem, makes the window, renderer and canvas, and then sets up the director; a failure
 * after the video start goes through close, which copes with parts not yet made. run calls
 * runFrame in a timed loop, and runFrame takes the waiting events, lets the director draw, saves a
 * screenshot if asked and presents. Event handling leaves flags such as quit_ and
 * screenshotAsked_, which runFrame acts on.
 */
#include "engine/backend/sdl/sdl_window_runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"

namespace engine {

namespace {
constexpr int kTitleBarAllowance = 48;  // pixels
}  // namespace

SdlWindowRunner::~SdlWindowRunner() {
    close();
}

void SdlWindowRunner::close() {
    // The director was given a plain pointer to this renderer, so it is taken back before the
    // renderer is freed, unless another one has been installed since. video_ pairs a successful
    // start with one SDL_QuitSubSystem, since SDL counts them.
    if (Director::exists() && renderer_ && Director::shared().renderer() == renderer_.get()) {
        Director::shared().setRenderer(nullptr);
    }
    renderer_.reset();
    window_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
}

bool SdlWindowRunner::open(const std::string& title) {
    if (window_) return true;
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_) {
        Log::write("sdl: no display (%s)", SDL_GetError());
        return false;
    }
    if (!hasDisplay()) {
        Log::write("sdl: no display (SDL found only its %s video driver)",
                   SDL_GetCurrentVideoDriver());
        close();
        return false;
    }
    // As large as the design fits on the screen with room for a title bar, never larger than
    // the design itself.
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight + kTitleBarAllowance};
    SDL_GetDisplayUsableBounds(0, &usable);
    // usable starts as the full design plus title bar, so if the query leaves it untouched fit is
    // 1. On 1920 x 1040 the height decides: (1040 - 48) / 1280 = 0.775, a window of 558 x 992.
    float fit = std::min({1.0f, float(usable.w) / kDesignWidth,
                          float(usable.h - kTitleBarAllowance) / kDesignHeight});
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   int(std::lround(kDesignWidth * fit)),
                                   int(std::lround(kDesignHeight * fit)), SDL_WINDOW_RESIZABLE));
    SDL_Renderer* drawing = window_ ? SDL_CreateRenderer(window_.get(), -1, 0) : nullptr;
    if (!drawing) {
        Log::write("sdl: cannot open a window (%s)", SDL_GetError());
        close();
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(drawing);
    Director& director = Director::shared();
    // The frame keeps the size the window opened with: a resize scales the canvas to fit and
    // never changes what the game lays out.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(drawing, &width, &height);
    // The output size is read before this, while the window is still the target. If the canvas
    // cannot be made, the renderer goes on drawing on the window.
    renderer_->useCanvas(width, height);
    director.setFrameSize(Size(float(width), float(height)));
    director.setDesignResolution({kDesignWidth, kDesignHeight}, ResolutionPolicy::FixedWidth);
    director.setRenderer(renderer_.get());
    Clock::useSystem();
    quit_ = false;
    return true;
}

bool SdlWindowRunner::hasDisplay() {
    // Without a display SDL falls back to drivers that show nothing; those count only when they
    // were asked for by name (SDL_VIDEODRIVER=dummy in tests).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may be a comma-separated list of drivers, so the name is searched for inside it
    // rather than compared.
    return asked && std::string(asked).find(driver) != std::string::npos;
}

Vec2 SdlWindowRunner::point(int x, int y) const {
    // Window coordinates and output pixels differ on screens that scale windows; the frame is
    // the canvas fitted inside the output.
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_->sdl(), &outputWidth, &outputHeight);
    const float outX = x * float(outputWidth) / std::max(windowWidth, 1);
    const float outY = y * float(outputHeight) / std::max(windowHeight, 1);
    const SDL_Rect shown =
        FitInside(renderer_->pixelWidth(), renderer_->pixelHeight(), outputWidth, outputHeight);
    const float toFrame = float(renderer_->pixelWidth()) / std::max(shown.w, 1);
    return Director::shared().pixelToPoint(
        {(outX - shown.x) * toFrame, (outY - shown.y) * toFrame});
}

void SdlWindowRunner::handle(const SDL_Event& event) {
    Director& director = Director::shared();
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // touching_ keeps the phases in order: Began, then any number of Moved, then one Ended
            // or Cancelled. After a cancel the later button release is ignored. A focus event
            // carries no position, so the last known one is sent.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touching_) {
                touching_ = false;
                director.queueTouch(TouchPhase::Cancelled, 0, lastTouch_);
            }
            lifecycle(event.window.event);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            if (Application* app = Application::current()) app->enterBackground();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            if (Application* app = Application::current()) app->enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || touching_) break;
            touching_ = true;
            lastTouch_ = point(event.button.x, event.button.y);
            director.queueTouch(TouchPhase::Began, 0, lastTouch_);
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) break;
            lastTouch_ = point(event.motion.x, event.motion.y);
            director.queueTouch(TouchPhase::Moved, 0, lastTouch_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) break;
            touching_ = false;
            lastTouch_ = point(event.button.x, event.button.y);
            director.queueTouch(TouchPhase::Ended, 0, lastTouch_);
            break;
        case SDL_KEYDOWN:
            // A held key queues Back once, not at the keyboard's repeat rate.
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK:
                    director.queueKey(Key::Back);
                    break;
                case SDLK_F12:
                    screenshotAsked_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlWindowRunner::lifecycle(Uint8 windowEvent) {
    Application* app = Application::current();
    if (!app) return;
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            app->enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            app->enterForeground();
            break;
        default:
            break;
    }
}

bool SdlWindowRunner::runFrame() {
    if (!window_ || quit_) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (quit_) return false;
    Director& director = Director::shared();
    if (!director.isAnimating()) return true;  // nothing is drawn: the window keeps its picture
    // The director is given the nominal interval, not the measured time, so a slow frame is handed
    // the same step as a fast one.
    director.mainLoop(static_cast<float>(director.animationInterval()));
    // The frame has to be saved before present, which without a canvas leaves its pixels
    // undefined. A request made while the director is not animating waits for the next drawn
    // frame.
    if (screenshotAsked_) saveScreenshot();
    renderer_->present();
    return true;
}

void SdlWindowRunner::saveScreenshot() {
    // Cleared before saving, so a failed write is given up instead of being tried again on every
    // frame.
    screenshotAsked_ = false;
    std::string file =
        screenshotFolder_ + "/screenshot-" + std::to_string(Director::shared().frames()) + ".png";
    if (!renderer_->saveFrame(file)) return;
    lastScreenshot_ = file;
    Log::write("sdl: screenshot saved to %s", file.c_str());
}

void SdlWindowRunner::run(const std::function<void()>& betweenFrames) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 due = SDL_GetPerformanceCounter();
    while (runFrame()) {
        if (betweenFrames) betweenFrames();
        // due moves on by one interval from the last due time, not from now, so small delays are
        // made up. With a counter of 1,000,000 a second and 60 frames a second, due grows by
        // 16,666; a frame done 10,000 counts in leaves 6,666, a wait of 6 ms. More than a quarter
        // of a second late, the schedule starts afresh.
        due += static_cast<Uint64>(Director::shared().animationInterval() * frequency);
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) {
            SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        } else if (now - due > frequency / 4) {
            due = now;  // far behind (a stall, a dragged window): no burst of frames to catch up
        }
    }
}

}  // namespace engine
