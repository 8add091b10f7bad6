#pragma once
// What an armature file describes, once read: bones with their setup look, and movements made of
// per-bone keyframes and named frame events. Frames are counted at 60 per second.
//
// Positions are in the armature's own space, whose origin is the point that sits at the
// armature node's position.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

constexpr double kArmatureFramesPerSecond = 60.0;

// The look of one bone at one moment.
struct BonePose {
    Vec2 position;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;  // degrees clockwise
    float opacity = 255;
};

struct Keyframe {
    int frame = 0;
    BonePose pose;  // complete: properties a keyframe leaves out are carried from the one before
};

struct BoneTrack {
    int bone = 0;                // index into ArmatureData::bones
    std::vector<Keyframe> keys;  // at least one, frames strictly increasing

    // Linear between keyframes; held before the first and after the last.
    BonePose poseAt(double frame) const;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 0;  // frames
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<FrameEvent> events;  // by frame, file order among events of one frame
};

struct BoneData {
    std::string name;
    std::string picture;  // content path of the default display; empty for none
    int z = 0;
    Vec2 position;
    bool hasSize = false;  // otherwise the bone takes its picture's size
    Size size;
};

struct ArmatureData {
    std::string name;
    bool hasSize = false;  // otherwise the bounding size of the bones
    Size size;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    const MovementData* findMovement(const std::string& movement) const;
    // Index into `bones`, or -1.
    int findBone(const std::string& bone) const;
};

}  // namespace engine
