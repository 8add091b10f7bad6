/*
 * Feeds made-up SDL events to the window runner and checks what the scene, the director and the
 * application get from them. The tests push events into SDL's queue, where they wait until
 * runFrame() or run() handles them in order; the touches and keys then arrive at a recording layer
 * in the scene. A window has to be open before the mouse and key helpers are used, since they take
 * its id. The director is shared, so the runner's renderer and frame size are read back from it.
 */
#include "engine/backend/sdl/sdl_window_runner.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_frame_fixture.h"
#include "engine/platform/application.h"
#include "engine/scene/layer.h"
#include "support/headless_scene.h"
#include "support/log_capture.h"
#include "support/temp_content.h"

namespace engine {
namespace {

// Writes down the touches and keys it gets.
class InputLog : public Layer {
public:
    // Holds copies of the values the tests compare, so they can be read after the touch itself is
    // over.
    struct Seen {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    bool onTouchBegan(const Touch& t) override { return note(TouchPhase::Began, t); }
    void onTouchMoved(const Touch& t) override { note(TouchPhase::Moved, t); }
    void onTouchEnded(const Touch& t) override { note(TouchPhase::Ended, t); }
    void onTouchCancelled(const Touch& t) override { note(TouchPhase::Cancelled, t); }
    void onBackKey() override { ++backKeys; }

    std::vector<Seen> touches;
    int backKeys = 0;

private:
    // The returned true is the answer onTouchBegan gives; the other three callbacks drop it.
    bool note(TouchPhase phase, const Touch& t) {
        touches.push_back({phase, t.id, t.location});
        return true;
    }
};

// The runner's window on SDL's dummy video driver, over a running scene.
class SdlWindowRunnerTest : public testing_support::HeadlessScene {
protected:
    // The drivers are chosen before SDL is used. The window is left to open(), because one test
    // needs to change the driver before its runner starts.
    void SetUp() override {
        useDummyDrivers();
        HeadlessScene::SetUp();
        input = make<InputLog>();
        input->setTouchEnabled(true);
        input->setKeypadEnabled(true);
        scene->addChild(input);
    }
    void TearDown() override {
        // The runner goes first, while the scene and the director that uses its renderer are still
        // up.
        window.reset();
        HeadlessScene::TearDown();
    }

    void open() {
        window = std::make_unique<SdlWindowRunner>();
        ASSERT_TRUE(window->open("bubbles test"));
    }
    // SDL copies the event into its queue, so a local one is enough. It returns 1 when the event
    // was queued, 0 when a filter dropped it and a negative number on an error.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Positions are window pixels with y down. For a motion the button argument is ignored.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are different members of the SDL_Event union, so the type decides
        // which one may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window->window());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window->window());
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // Sends key presses alone, without a release; repeat marks the ones SDL makes while a key is
    // held.
    void key(SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->window());
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        push(e);
    }

    std::unique_ptr<SdlWindowRunner> window;
    InputLog* input = nullptr;
};

TEST_F(SdlWindowRunnerTest, OpensAPortraitWindowThatFitsTheScreen) {
    open();
    Director& director = Director::shared();
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    Size frame = director.frameSize();
    EXPECT_LE(frame.height, usable.h);
    // The window has whole pixels, so the ratio is seldom exact: 394 x 700 gives 0.5629 where 720
    // / 1280 is 0.5625.
    EXPECT_NEAR(frame.width / frame.height, 720.0f / 1280.0f, 0.01f);
    EXPECT_EQ(director.designSize(), Size(720, 1280));
    EXPECT_EQ(director.renderer(), window->renderer());
    uint64_t before = director.frames();
    EXPECT_TRUE(window->runFrame());
    EXPECT_EQ(director.frames(), before + 1);
}

TEST_F(SdlWindowRunnerTest, LeftMouseButtonIsTouchZeroInDesignPoints) {
    open();
    Director& director = Director::shared();
    mouse(SDL_MOUSEMOTION, 5, 5);                          // no button: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);  // not the left button
    mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    mouse(SDL_MOUSEMOTION, 110, 220);
    mouse(SDL_MOUSEBUTTONUP, 120, 240);
    mouse(SDL_MOUSEMOTION, 130, 250);  // after the release
    // One frame handles the six queued events, of which three may become touches.
    ASSERT_TRUE(window->runFrame());

    struct Expected {
        TouchPhase phase;
        Vec2 pixel;
    };
    const Expected expected[] = {{TouchPhase::Began, {100, 200}},
                                 {TouchPhase::Moved, {110, 220}},
                                 {TouchPhase::Ended, {120, 240}}};
    // Fatal, because the loop below indexes touches by the expected count.
    ASSERT_EQ(input->touches.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(input->touches[i].phase, expected[i].phase);
        EXPECT_EQ(input->touches[i].id, 0);
        // The expected place comes from the director's own conversion, so the test holds for
        // whatever window size the screen allowed.
        Vec2 point = director.pixelToPoint(expected[i].pixel);
        EXPECT_NEAR(input->touches[i].location.x, point.x, 0.01f);
        EXPECT_NEAR(input->touches[i].location.y, point.y, 0.01f);
    }
    // Down the window is down the design: y is up.
    EXPECT_GT(input->touches[0].location.y, input->touches[2].location.y);
    EXPECT_LT(input->touches[0].location.x, input->touches[2].location.x);
}

TEST_F(SdlWindowRunnerTest, TouchInProgressIsCancelledWhenTheWindowLosesFocus) {
    open();
    // Press, loss of focus and release are handled in one frame, in this order. The press gives
    // Began and the loss gives Cancelled; the release then finds no touch in progress and adds
    // nothing, which leaves two records.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    mouse(SDL_MOUSEBUTTONUP, 100, 200);  // released elsewhere: already over
    ASSERT_TRUE(window->runFrame());
    ASSERT_EQ(input->touches.size(), 2u);
    EXPECT_EQ(input->touches[1].phase, TouchPhase::Cancelled);
}

TEST_F(SdlWindowRunnerTest, EscapeAndBackspaceAreTheBackKey) {
    open();
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, true);  // held down: one press
    key(SDLK_BACKSPACE);
    key(SDLK_a);
    ASSERT_TRUE(window->runFrame());
    // Escape and Backspace count once each; the repeat and the letter add nothing.
    EXPECT_EQ(input->backKeys, 2);
}

TEST_F(SdlWindowRunnerTest, AResizedWindowShowsTheSameFrameFittedInsideIt) {
    open();
    Director& director = Director::shared();
    // Copies taken before the first resize, to compare with after each one.
    const Size frame = director.frameSize();
    const Size visible = director.visibleSize();
    // Wide, then tall again: the frame, and with it everything laid out in design points, stays.
    for (const SDL_Point size : {SDL_Point{1000, 700}, SDL_Point{400, 1200}}) {
        SCOPED_TRACE(size.x);
        SDL_SetWindowSize(window->window(), size.x, size.y);
        // The resize reaches the runner as an event, so a frame has to run before the sizes are
        // looked at.
        ASSERT_TRUE(window->runFrame());
        EXPECT_EQ(director.frameSize(), frame);
        EXPECT_EQ(director.visibleSize(), visible);
        EXPECT_EQ(window->renderer()->pixelWidth(), int(frame.width));
    }
    // On the wide window the frame sits between two bars: its middle is the window's middle.
    SDL_SetWindowSize(window->window(), 1000, 700);
    ASSERT_TRUE(window->runFrame());
    int width = 0, height = 0;
    // Read back instead of assumed, since a window need not get exactly the size asked for.
    SDL_GetWindowSize(window->window(), &width, &height);
    mouse(SDL_MOUSEBUTTONDOWN, width / 2, height / 2);
    mouse(SDL_MOUSEBUTTONUP, width / 2, height / 2);
    ASSERT_TRUE(window->runFrame());
    ASSERT_EQ(input->touches.size(), 2u);
    // With 700 rows for about 1280 points, one window pixel is about 1.8 points, so a tolerance of
    // 2 allows for one pixel of rounding.
    EXPECT_NEAR(input->touches[0].location.x, visible.width / 2, 2.0f);
    EXPECT_NEAR(input->touches[0].location.y, visible.height / 2, 2.0f);
}

TEST(FitInside, ScalesToTheNarrowerSideAndCentres) {
    struct Case {
        int w, h, boxW, boxH;
        SDL_Rect expected;
    };
    // For 1000 x 700 the height decides: 700 / 1280 = 0.547 makes the width 393.75, rounded to
    // 394, and (1000 - 394) / 2 = 303 is the left bar. For 400 x 1200 the width decides: the
    // height is 711 and the 244.5 above it becomes 244. Content without a size gets the whole box,
    // which avoids a division by zero.
    const Case cases[] = {
        {720, 1280, 720, 1280, {0, 0, 720, 1280}},
        {720, 1280, 1000, 700, {303, 0, 394, 700}},  // bars left and right
        {720, 1280, 400, 1200, {0, 244, 400, 711}},  // bars above and below
        {0, 0, 300, 200, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = FitInside(c.w, c.h, c.boxW, c.boxH);
        // The box width differs in each case, so it is enough to tell which one failed.
        EXPECT_EQ(r.x, c.expected.x) << c.boxW;
        EXPECT_EQ(r.y, c.expected.y) << c.boxW;
        EXPECT_EQ(r.w, c.expected.w) << c.boxW;
        EXPECT_EQ(r.h, c.expected.h) << c.boxW;
    }
}

// Counts what the window tells the application.
class LifecycleLog : public Application {
public:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override { calls.push_back("background"); }
    void willEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

TEST_F(SdlWindowRunnerTest, MinimisedOrHiddenIsTheBackgroundAndRestoredTheForeground) {
    open();
    ASSERT_TRUE(window->runFrame());  // the window's own events of its opening
    // Made after the frame above, so its list starts empty and holds just what the events below
    // cause. Creating it is all the test does to have it told.
    LifecycleLog app;
    // Six events make four calls, because a call is due when the state changes: hidden after
    // minimised is still the background, and shown after restored is still the foreground.
    const Uint8 events[] = {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                            SDL_WINDOWEVENT_RESTORED,  SDL_WINDOWEVENT_SHOWN,
                            SDL_WINDOWEVENT_HIDDEN,    SDL_WINDOWEVENT_SHOWN};
    for (Uint8 windowEvent : events) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->window());
        e.window.event = windowEvent;
        push(e);
    }
    ASSERT_TRUE(window->runFrame());
    EXPECT_EQ(app.calls,
              (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

TEST_F(SdlWindowRunnerTest, F12SavesTheFrameAsAPng) {
    testing_support::TempFolder folder;
    open();
    window->setScreenshotFolder(folder.path());
    // Order -1 puts the layer behind the input layer that SetUp added.
    scene->addChild(ColorLayer::create({250, 10, 10, 255}), -1);
    key(SDLK_F12);
    ASSERT_TRUE(window->runFrame());
    ASSERT_FALSE(window->lastScreenshot().empty());
    SDL_Surface* shot = IMG_Load(window->lastScreenshot().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, int(Director::shared().frameSize().width));
    Uint8 r, g, b;
    // The loaded image may have three bytes a pixel, so the fourth byte read can belong to the
    // next pixel. The mask drops it, which on a little-endian machine keeps the first three bytes.
    SDL_GetRGB(*static_cast<Uint32*>(shot->pixels) & 0xFFFFFF, shot->format, &r, &g, &b);
    EXPECT_TRUE(near({r, g, b, 255}, {250, 10, 10, 255}));
    SDL_FreeSurface(shot);
}

TEST_F(SdlWindowRunnerTest, ClosingTheWindowEndsTheRun) {
    open();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Returns because the quit event is already queued; without it this call would not end. After
    // that runFrame() keeps answering false.
    window->run();
    EXPECT_FALSE(window->runFrame());
}

TEST_F(SdlWindowRunnerTest, BetweenFramesRunsAfterEveryFrameUntilQuit) {
    open();
    const uint64_t start = Director::shared().frames();
    int calls = 0;
    window->run([&] {
        ++calls;
        // The counter is raised first, so the first call expects one frame more than at the start,
        // and a skipped or doubled frame shows at once.
        EXPECT_EQ(Director::shared().frames(), start + calls);
        // Quitting from inside the callback must stop the loop before another frame, so a fourth
        // call would fail the count below.
        if (calls == 3) window->quit();
    });
    EXPECT_EQ(calls, 3);
}

TEST_F(SdlWindowRunnerTest, WithoutADisplayOpenFailsAndSaysSo) {
    // A driver that does not exist, and none chosen on a machine without a display: SDL then
    // falls back to a driver that shows nothing, which is no display either.
    bool drmDevice = std::filesystem::exists("/dev/dri");
    for (const char* driver : {"no-such-driver", ""}) {
        SCOPED_TRACE(driver);
        // The empty entry stands for no driver chosen. The variables changed here stay changed,
        // but SetUp of the next test sets the dummy driver again, overwriting what is there.
        if (*driver) {
            setenv("SDL_VIDEODRIVER", driver, 1);
        } else if (drmDevice) {
            continue;  // SDL could show a window on the console here
        } else {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        LogCapture log;
        // A runner of its own, since open() of the fixture asserts success. After the failure it
        // has to stay usable: closed, with no frame to run and no renderer left with the director.
        SdlWindowRunner runner;
        EXPECT_FALSE(runner.open("bubbles test"));
        EXPECT_EQ(log.count("no display"), 1);
        EXPECT_FALSE(runner.isOpen());
        EXPECT_FALSE(runner.runFrame());
        runner.run();  // returns at once
        EXPECT_EQ(Director::shared().renderer(), nullptr);
    }
}

}  // namespace
}  // namespace engine
