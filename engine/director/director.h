#pragma once
// The director runs one scene at a time and drives the frame:
//   work queued from other threads, input events, scheduler (updates, timers), actions, scene
//   replacement, release pool, render.
// It also knows the screen: the frame size in pixels and the design resolution, from which come
// the window size and the visible size and origin in design points.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <thread>

#include "engine/actions/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/task_queue.h"
#include "engine/input/key_dispatcher.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/stage.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

class Scene;
class Renderer;

enum class ResolutionPolicy {
    // The design width spans the frame's width; the visible height follows the frame's aspect.
    FixedWidth,
    // The design height spans the frame's height; the visible width follows the frame's aspect.
    FixedHeight,
};

class Director final : public Stage {
public:
    static Director& shared();
    // False before the first use and after process teardown began.
    static bool exists();

    // Scenes. The first scene starts at once; a replacement happens at the end of the frame
    // (the old scene exits and is cleaned up, then the new one enters).
    void runScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_.get(); }
    // A replacement waits for the end of the frame.
    bool sceneChangePending() const { return next_ != nullptr; }
    // Exits the running scene and drops every timer, action, handler and queued event.
    void end();

    // Screen.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    Size designSize() const { return designSize_; }
    // The design size adjusted by the policy; equal to the visible size.
    Size windowSize() const { return visibleSize_; }
    Size visibleSize() const override { return visibleSize_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    // Pixels per design point.
    float contentScale() const { return scale_; }
    // From a window pixel (y down) to design points (y up).
    Vec2 pixelToPoint(Vec2 pixel) const;

    // Time.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    // While stopped, frames do nothing (no input, no updates, no actions, no drawing) but run the
    // work queued from other threads: a video's reward comes while the game is in the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    uint64_t frames() const { return frames_; }

    // Runs one frame of `dt` seconds.
    void mainLoop(float dt);
    // Draws the running scene with the renderer, as the end of every frame does; tools call it
    // to draw the scene as it stands without running a frame.
    void render();

    // Input is queued by backends and dispatched at the start of the next frame.
    void queueTouch(TouchPhase phase, int id, Vec2 pointLocation);
    void queueKey(Key key);

    // Threads. The main thread is the one that runs the frames (and, before the first frame, the
    // one that first used the director). Everything but these two calls belongs to it.
    bool isMainThread() const;
    // From any thread: on the main thread `work` runs at once; on another it is queued and runs
    // at the start of the next frame, in arrival order. Queued work outlives `end()`: what a
    // host reported is not lost when the game restarts its scenes. False when the queue refused
    // it (full).
    bool runOnMainThread(TaskQueue::Task work);
    std::size_t pendingMainThreadWork() const { return mainThreadWork_.pending(); }
    // Main thread: runs the queued work now, as the start of a frame does. The application's
    // exit calls it, so that what a host reported does not wait for a frame that never comes.
    void runMainThreadWork() { mainThreadWork_.runAll(); }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    Scheduler& scheduler() override { return *scheduler_; }
    ActionManager& actionManager() { return *actions_; }
    ActionRunner& actionRunner() override { return *actions_; }
    TouchDispatcher& touchDispatcher() override { return *touches_; }
    KeyDispatcher& keyDispatcher() override { return *keys_; }

    ~Director();

private:
    Director();
    void swapScene();
    void updateVisibleSize();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<KeyDispatcher> keys_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;

    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        Key key;
    };
    std::deque<InputEvent> input_;
    TaskQueue mainThreadWork_;
    std::atomic<std::thread::id> mainThread_;

    Size frameSize_{720, 1280};
    Size designSize_{720, 1280};
    Size visibleSize_{720, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float scale_ = 1;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    uint64_t frames_ = 0;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
