/*
 * Plays keyframed movements on a set of bone nodes and reports their progress to handlers. play()
 * resets the clock and schedules update(), which moves cycleFrame_ on, sends the events that fell
 * due and hands the frame to showPose(), which poses the bones at once or leaves that to
 * prepareToDraw(). generation_ ties the steps together: play, stop and cleanup raise it, so an
 * update that has just called a handler can tell that its movement is no longer the current one.
 * While the update sleeps the clock stands still, and wake() turns the slept seconds into frames
 * through catchUp().
 */
#include "engine/armature/armature.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/armature_store.h"
#include "engine/base/log.h"

namespace engine {

namespace {
// Frame times are sums of a float 1/60; a frame due "at" an update must not slip to the next.
constexpr double kFrameEpsilon = 1e-3;
}  // namespace

Armature* Armature::create(const std::string& name) {
    auto data = ArmatureStore::shared().find(name);
    if (!data) {
        Log::write("armatures: no armature \"%s\"", name.c_str());
        return nullptr;
    }
    return make<Armature>(std::move(data));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    for (const BoneData& boneData : data_->bones) {
        Bone* bone = Bone::create(boneData);
        // bones_ keeps the order of data_->bones, so one index serves both; findBone(), the tracks
        // and setupPose() rely on this.
        bones_.emplace_back(bone);
        Size size = bone->contentSize();
        if (size.width <= 0 && size.height <= 0) continue;  // a bare joint spans nothing
        float x0 = boneData.position.x - size.width * 0.5f;
        float y0 = boneData.position.y - size.height * 0.5f;
        float x1 = x0 + size.width, y1 = y0 + size.height;
        // The first bone with a size seeds the box. Starting from the zeros would stretch it to
        // the origin even where no bone reaches that far.
        left = any ? std::min(left, x0) : x0;
        bottom = any ? std::min(bottom, y0) : y0;
        right = any ? std::max(right, x1) : x1;
        top = any ? std::max(top, y1) : y1;
        any = true;
    }
    if (data_->hasSize) {
        left = -data_->size.width * 0.5f;
        bottom = -data_->size.height * 0.5f;
        right = -left;
        top = -bottom;
    }
    Size size(right - left, top - bottom);
    setContentSize(size);
    // Bones reaching from x -20 to 60 give a width of 80, an anchor of 20 / 80 = 0.25 and an
    // offset of 20, so armature x 0 lands at content x 20, right on the anchor. A side of zero
    // length cannot be divided by and takes the middle.
    setAnchorPoint({size.width > 0 ? -left / size.width : 0.5f,
                    size.height > 0 ? -bottom / size.height : 0.5f});
    offset_ = {-left, -bottom};
    for (std::size_t i = 0; i < bones_.size(); ++i) addChild(bones_[i].get(), data_->bones[i].z);
    setupPose();
}

Bone* Armature::bone(const std::string& name) const {
    // Whoever asks for a bone sees the pose of now, put off or not.
    const_cast<Armature*>(this)->wake();
    // Must follow wake(): while the armature is hidden, catching up only marks the pose as
    // pending.
    const_cast<Armature*>(this)->prepareToDraw();
    int index = data_->findBone(name);
    return index < 0 ? nullptr : bones_[index].get();
}

bool Armature::hasMovement(const std::string& movement) const {
    return data_->findMovement(movement) != nullptr;
}

const std::string& Armature::currentMovement() const {
    static const std::string kNone;
    return movement_ ? movement_->name : kNone;
}

bool Armature::play(const std::string& name, Looping looping) {
    const MovementData* movement = data_->findMovement(name);
    if (!movement) {
        Log::write("armatures: \"%s\" has no movement \"%s\"", data_->name.c_str(), name.c_str());
        return false;
    }
    // When a handler calls play, the update() below it on the stack sees the new number and
    // returns without touching the state set here.
    ++generation_;
    movement_ = movement;
    loop_ = looping == Looping::AsInFile ? movement->loop : looping == Looping::Forever;
    playing_ = true;
    started_ = false;
    cycleFrame_ = 0;
    nextEvent_ = 0;
    asleep_ = false;  // scheduling again drops the sleeping update
    // Bones without a track in the new movement would otherwise keep the pose the previous one
    // left them in.
    setupPose();
    applyPose(0);
    // Scheduling again from inside an update takes effect on the next frame, so a movement
    // played from an event never starts in the frame that ended the previous one.
    scheduleUpdate();
    return true;
}

void Armature::stop() {
    ++generation_;
    playing_ = false;
    asleep_ = false;
    unscheduleUpdate();
}

void Armature::cleanup() {
    ++generation_;
    playing_ = false;
    asleep_ = false;
    Node::cleanup();
}

void Armature::setMovementHandler(MovementHandler handler) {
    if (handler) wake();
    movementHandler_ = std::move(handler);
}

void Armature::setFrameEventHandler(FrameEventHandler handler) {
    if (handler) wake();
    frameHandler_ = std::move(handler);
}

void Armature::setVisible(bool visible) {
    Node::setVisible(visible);
    if (visible) wake();
}

bool Armature::canSleep() const {
    // A movement that runs once has to stay awake, as it is update() that ends it and clears
    // playing_.
    return playing_ && started_ && loop_ && !movementHandler_ && !frameHandler_ && !isVisible();
}

void Armature::wake() {
    if (!asleep_) return;
    asleep_ = false;
    catchUp(wakeUpdate());
}

void Armature::catchUp(double seconds) {
    if (seconds <= 0 || !movement_) return;
    const int duration = movement_->duration;
    cycleFrame_ += seconds * kArmatureFramesPerSecond;
    if (duration > 0 && cycleFrame_ + kFrameEpsilon >= duration) {
        // At frame 10 of 30, 2 seconds of sleep give 10 + 120 = 130, whose remainder is 10. A
        // remainder of 29.9995 already counts as the end, so it becomes frame 0, as it would in
        // update().
        cycleFrame_ = std::fmod(cycleFrame_, duration);
        if (cycleFrame_ + kFrameEpsilon >= duration) cycleFrame_ = 0;
    }
    // The events of this cycle up to now are behind it, as after the updates it missed.
    const double reached = std::min(cycleFrame_ + kFrameEpsilon, static_cast<double>(duration));
    const std::vector<FrameEvent>& events = movement_->events;
    nextEvent_ = 0;
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= std::floor(reached)) {
        ++nextEvent_;
    }
    showPose(cycleFrame_);
}

void Armature::update(float dt) {
    if (!playing_ || !movement_) return;
    RefPtr<Armature> keep(this);  // a handler may drop the last reference to us
    const unsigned generation = generation_;
    const int duration = movement_->duration;
    if (!started_) {
        started_ = true;
        if (!sendMovementEvent(MovementEvent::Start, generation)) return;
    } else {
        cycleFrame_ += dt * kArmatureFramesPerSecond;
    }
    // One long step may cross the end of a cycle, even several. With a duration of 10 and
    // cycleFrame_ at 12.5, the first pass sends the events up to frame 10 and loop complete, and
    // the second, at 2.5, those of frames 0 to 2.
    for (;;) {
        double reached = std::min(cycleFrame_ + kFrameEpsilon, static_cast<double>(duration));
        if (!sendFrameEvents(static_cast<int>(std::floor(reached)), generation)) return;
        bool cycleEnded = cycleFrame_ + kFrameEpsilon >= duration;
        // With a duration of 0 the subtraction below would never bring the cycle under its end, so
        // the loop has to be left here.
        if (!cycleEnded || (loop_ && duration == 0)) break;
        if (!loop_) {
            // All state is settled before complete goes out. Unscheduling after the handler would
            // cancel a movement it had just played.
            cycleFrame_ = duration;
            playing_ = false;
            showPose(duration);
            unscheduleUpdate();
            sendMovementEvent(MovementEvent::Complete, generation);
            return;
        }
        // The epsilon can end a cycle early: 9.9995 - 10 would leave a time below zero.
        cycleFrame_ = std::max(0.0, cycleFrame_ - duration);
        nextEvent_ = 0;
        if (!sendMovementEvent(MovementEvent::LoopComplete, generation)) return;
    }
    showPose(cycleFrame_);
    if (canSleep()) {
        asleep_ = true;
        sleepUpdate();
    }
}

void Armature::showPose(double frame) {
    if (shownUpToRoot()) {
        posePending_ = false;
        applyPose(frame);
    } else {
        // No frame is stored. prepareToDraw() reads cycleFrame_ when it runs, so many skipped
        // updates cost one pose.
        posePending_ = true;
    }
}

void Armature::prepareToDraw() {
    if (!posePending_) return;
    posePending_ = false;
    applyPose(cycleFrame_);
}

bool Armature::stillDelivering(unsigned generation) const {
    // Leaving the stage without cleanup does not change generation_, hence the second test.
    return generation == generation_ && isRunning();
}

bool Armature::sendMovementEvent(MovementEvent event, unsigned generation) {
    if (movementHandler_) {
        MovementHandler handler = movementHandler_;  // the handler may replace itself
        handler(this, event, movement_->name);
    }
    return stillDelivering(generation);
}

bool Armature::sendFrameEvents(int upToFrame, unsigned generation) {
    const std::vector<FrameEvent>& events = movement_->events;
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= upToFrame) {
        // The index moves on before the handler runs, so delivery broken off here resumes with the
        // next event and repeats none.
        const FrameEvent& event = events[nextEvent_++];
        if (frameHandler_) {
            FrameEventHandler handler = frameHandler_;
            handler(this, event.name, event.frame);
        }
        if (!stillDelivering(generation)) return false;
    }
    return true;
}

void Armature::setupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        BonePose pose;
        pose.position = data_->bones[i].position;
        bones_[i]->applyPose(pose, offset_);
    }
}

void Armature::applyPose(double frame) {
    posePending_ = false;
    if (!movement_) return;
    for (const BoneTrack& track : movement_->tracks) {
        bones_[track.bone]->applyPose(track.poseAt(frame), offset_);
    }
}

}  // namespace engine
