/*
 * Drives the game frame by frame: mainLoop runs posted work, then queued input, then timers and
 * actions, and after these swaps scenes, drains the release pool and draws. replaceScene only
 * stores the scene in next_, so code running inside the current scene can ask for a change without
 * that scene being taken away under it. The frame and design sizes together give the scale that
 * pixelToPoint uses to turn pixels into points.
 */
#include "engine/director/director.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// Lets exists() answer without building the director, which shared() would do.
Director* g_director = nullptr;
}

Director& Director::shared() {
    static Director director;
    return director;
}

Stage& Stage::shared() {
    return Director::shared();
}

bool Stage::exists() {
    return Director::exists();
}

bool Director::exists() {
    return g_director != nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()),
      keys_(std::make_unique<KeyDispatcher>()),
      mainThread_(std::this_thread::get_id()) {
    g_director = this;
}

Director::~Director() {
    // Nodes freed from here on must not reach back into a half-destroyed director.
    g_director = nullptr;
    running_ = nullptr;
    next_ = nullptr;
}

void Director::runScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEntryTransitionFinished();
}

void Director::replaceScene(Scene* scene) {
    // A second request in the same frame replaces the first, whose scene is then never entered.
    if (scene) next_ = scene;
}

void Director::swapScene() {
    if (!next_) return;
    RefPtr<Scene> old = running_;
    running_ = next_;
    // Cleared before the callbacks, so a replaceScene made inside them is kept for the next frame.
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_->onEnter();
    running_->onEntryTransitionFinished();
}

void Director::end() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = nullptr;
    next_ = nullptr;
    input_.clear();
    // Fresh managers drop whatever was still registered with the old ones; the pool is drained
    // last, after they are gone.
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionManager>();
    touches_ = std::make_unique<TouchDispatcher>();
    keys_ = std::make_unique<KeyDispatcher>();
    ReleasePool::shared().drain();
}

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    updateVisibleSize();
}

void Director::setDesignResolution(Size design, ResolutionPolicy policy) {
    designSize_ = design;
    policy_ = policy;
    updateVisibleSize();
}

void Director::updateVisibleSize() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || designSize_.width <= 0 ||
        designSize_.height <= 0) {
        Log::write("director: ignoring an empty frame or design size");
        visibleSize_ = designSize_;
        scale_ = 1;
        return;
    }
    // A 1080 x 1920 frame with a 360 x 480 design gives scale 3 and 360 x 640 visible; the other
    // branch gives scale 4 and 270 x 480.
    if (policy_ == ResolutionPolicy::FixedWidth) {
        scale_ = frameSize_.width / designSize_.width;
        visibleSize_ = {designSize_.width, frameSize_.height / scale_};
    } else {
        scale_ = frameSize_.height / designSize_.height;
        visibleSize_ = {frameSize_.width / scale_, designSize_.height};
    }
}

Vec2 Director::pixelToPoint(Vec2 pixel) const {
    // Pixels count y down from the top, points up from the bottom.
    return {pixel.x / scale_, (frameSize_.height - pixel.y) / scale_};
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 location) {
    input_.push_back(InputEvent{false, phase, id, location, Key::Back});
}

void Director::queueKey(Key key) {
    input_.push_back(InputEvent{true, TouchPhase::Began, 0, {}, key});
}

bool Director::isMainThread() const {
    return mainThread_.load() == std::this_thread::get_id();
}

bool Director::runOnMainThread(TaskQueue::Task work) {
    if (!work) return false;
    if (isMainThread()) {
        work();
        return true;
    }
    return mainThreadWork_.post(std::move(work));
}

void Director::mainLoop(float dt) {
    // Stored first, so work run below that calls runOnMainThread is run directly rather than
    // posted.
    mainThread_.store(std::this_thread::get_id());
    // While paused, posted work still runs, but input stays queued and a pending scene waits.
    if (!animating_) {
        mainThreadWork_.runAll();
        return;
    }
    ++frames_;
    Log::setFrame(frames_);
    mainThreadWork_.runAll();
    while (!input_.empty()) {
        // Copied and removed before dispatch, so a handler may queue more input or call end().
        InputEvent event = input_.front();
        input_.pop_front();
        if (event.isKey) {
            keys_->dispatch(event.key);
        } else {
            touches_->dispatch(event.phase, event.id, event.location);
        }
    }
    scheduler_->update(dt);
    actions_->update(dt);
    swapScene();
    ReleasePool::shared().drain();
    render();
}

void Director::render() {
    if (!renderer_) return;
    renderer_->beginFrame(Color4{0, 0, 0, 255});
    if (running_) running_->visit(*renderer_, Transform::identity(), 1.0f);
    renderer_->endFrame();
}

}  // namespace engine
