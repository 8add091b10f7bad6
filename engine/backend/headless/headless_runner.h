#pragma once
// Drives the director without a window: fixed frames of 1/60 s, a manual millisecond clock that
// advances with them, touches and keys injected from code. Tests, tools and the demo use it.

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/input/key_dispatcher.h"

namespace engine {

class HeadlessRunner {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    // Sets the frame size, the design resolution 720 x 1280 with the fixed-width policy, and a
    // manual clock starting at `startMilliseconds`.
    explicit HeadlessRunner(Size framePixels = {720, 1280}, int64_t startMilliseconds = 1000000);

    void runFrame();
    void runFrames(int count);
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void runSeconds(double seconds);

    // Queued for the next frame, in design points with y up.
    void touchDown(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchUp(Vec2 point, int id = 0);
    void touchCancel(Vec2 point, int id = 0);
    // Down and up, both dispatched on the next frame.
    void tap(Vec2 point, int id = 0);
    void press(Key key);

    // The application lifecycle, from code: the current application (engine/platform/
    // application.h) is told at once. False when there is none, or it did not launch.
    static bool launch();
    static void toBackground();
    static void toForeground();
};

}  // namespace engine
