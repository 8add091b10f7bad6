/*
 * Advances the game in fixed steps from code. The constructor sets up the shared director and
 * switches the clock to manual, so it has to come before any frame is run. Input calls only queue
 * touches and keys on the director, to be handled by a later runFrame, while the lifecycle calls
 * go straight to the current application.
 */
#include "engine/backend/headless/headless_runner.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/director/director.h"
#include "engine/platform/application.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Size framePixels, int64_t startMilliseconds) {
    Director& director = Director::shared();
    director.setFrameSize(framePixels);
    director.setDesignResolution({720, 1280}, ResolutionPolicy::FixedWidth);
    director.setAnimationInterval(kFrameTime);
    Clock::useManual(startMilliseconds);
}

void HeadlessRunner::runFrame() {
    Director::shared().mainLoop(static_cast<float>(kFrameTime));
    // The clock moves after the loop, so the first frame runs at exactly the starting time.
    Clock::advance(kFrameTime);
}

void HeadlessRunner::runFrames(int count) {
    for (int i = 0; i < count; ++i) runFrame();
}

void HeadlessRunner::runSeconds(double seconds) {
    // Rounding keeps a quotient that lands just under a whole number from losing a frame: 0.1 s is
    // 6 frames, and 0.02 s (1.2 frames) runs 1.
    runFrames(static_cast<int>(std::lround(seconds / kFrameTime)));
}

void HeadlessRunner::touchDown(Vec2 p, int id) {
    Director::shared().queueTouch(TouchPhase::Began, id, p);
}
void HeadlessRunner::touchMove(Vec2 p, int id) {
    Director::shared().queueTouch(TouchPhase::Moved, id, p);
}
void HeadlessRunner::touchUp(Vec2 p, int id) {
    Director::shared().queueTouch(TouchPhase::Ended, id, p);
}
void HeadlessRunner::touchCancel(Vec2 p, int id) {
    Director::shared().queueTouch(TouchPhase::Cancelled, id, p);
}

void HeadlessRunner::tap(Vec2 p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void HeadlessRunner::press(Key key) {
    Director::shared().queueKey(key);
}

bool HeadlessRunner::launch() {
    Application* app = Application::current();
    return app && app->didFinishLaunching();
}

void HeadlessRunner::toBackground() {
    if (Application* app = Application::current()) app->enterBackground();
}

void HeadlessRunner::toForeground() {
    if (Application* app = Application::current()) app->enterForeground();
}

}  // namespace engine
