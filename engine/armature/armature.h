#pragma once
// A skeletal animation: a node created by name from the armatures registered in ArmatureStore,
// with its bones as children, playing one movement at a time.
//
// Geometry: the content size is the file's size or else the bounding size of the bones in their
// setup pose, and the anchor point starts where the armature's origin lies in that box, so the
// position places the origin.
//
// Timing, driven by the per-frame update at 60 frames per second. A movement of D frames played
// before frame N sends, on frame N: start, then the frame events of frame 0. Frame events of
// frame f come f frames later. Without looping, frame N + D sends the events of frame D, then
// complete, and the movement stops on its last pose. Looping, every D frames the cycle's last
// events come, then loop complete, then the next cycle's frame-0 events. A looping movement of
// 0 frames holds its pose and sends no loop complete.
//
// Handlers may do anything to the armature from inside an event: remove it from its parent
// (even when that drops the last reference), replace or drop a handler, play another movement,
// stop. Playing, stopping and cleanup end the delivery of the events still due in that frame.
// A stopped or cleaned up armature sends no further events; one taken off the stage without
// cleanup sends the rest when it is back. While hidden (itself or an ancestor) it keeps its time
// and its events, and puts off posing its bones until it is drawn or a bone is asked for.
// Hidden itself, looping and with no handler, it has nothing to send: its update sleeps until it
// is shown, given a handler or asked for a bone, and then takes up the time it missed (its pose
// is the one it would have had, to rounding).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature_data.h"
#include "engine/armature/bone.h"
#include "engine/scene/node.h"

namespace engine {

enum class MovementEvent { Start, Complete, LoopComplete };

enum class Looping { AsInFile, Once, Forever };

class Armature : public Node {
public:
    using MovementHandler =
        std::function<void(Armature* armature, MovementEvent event, const std::string& movement)>;
    using FrameEventHandler =
        std::function<void(Armature* armature, const std::string& event, int frame)>;

    // Nothing (and a log line) when no registered file defines the name.
    static Armature* create(const std::string& name);
    // `data` must not be empty; `create` is the usual way in.
    explicit Armature(std::shared_ptr<const ArmatureData> data);

    const std::string& armatureName() const { return data_->name; }
    // Nothing for an unknown bone.
    Bone* bone(const std::string& name) const;
    std::size_t boneCount() const { return bones_.size(); }
    bool hasMovement(const std::string& movement) const;

    // Starts the movement from its first frame, replacing the one playing (which sends nothing
    // more). An unknown name logs a line, changes nothing and returns false.
    bool play(const std::string& movement, Looping looping = Looping::AsInFile);
    // Holds the current pose; no further events.
    void stop();
    // From play until complete or stop.
    bool isPlaying() const { return playing_; }
    // The last movement played; empty before the first.
    const std::string& currentMovement() const;

    // An empty handler drops the registration.
    void setMovementHandler(MovementHandler handler);
    void setFrameEventHandler(FrameEventHandler handler);

    void setVisible(bool visible) override;
    void update(float dt) override;
    // Applies the pose put off while the armature could not be seen.
    void prepareToDraw() override;
    void cleanup() override;

private:
    void setupPose();
    void applyPose(double frame);
    // The pose of the frame now, or later when nothing can see the armature: its bones are only
    // drawn, so the pose they show when they are drawn again is the same.
    void showPose(double frame);
    // Each returns false when the handler ended this frame's delivery.
    bool sendMovementEvent(MovementEvent event, unsigned generation);
    bool sendFrameEvents(int upToFrame, unsigned generation);
    bool stillDelivering(unsigned generation) const;
    // Nothing to send and nothing to show until something changes.
    bool canSleep() const;
    void wake();
    // Moves on the time of a looping movement by `seconds` at once.
    void catchUp(double seconds);

    std::shared_ptr<const ArmatureData> data_;
    std::vector<RefPtr<Bone>> bones_;
    Vec2 offset_;               // armature space to content space
    bool posePending_ = false;  // the pose of cycleFrame_ waits for the armature to be drawn
    bool asleep_ = false;       // its update sleeps

    const MovementData* movement_ = nullptr;
    bool loop_ = false;
    bool playing_ = false;
    bool started_ = false;   // the first frame has been sent
    double cycleFrame_ = 0;  // position in the current cycle
    std::size_t nextEvent_ = 0;
    unsigned generation_ = 0;  // changes on play, stop and cleanup

    MovementHandler movementHandler_;
    FrameEventHandler frameHandler_;
};

}  // namespace engine
