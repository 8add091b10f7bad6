/*
 * Finds movements and bones by name with a linear search, and works out a bone's pose at a
 * fractional frame from its keyframes.
 */
#include "engine/armature/armature_data.h"

#include <algorithm>

namespace engine {

namespace {
float mix(float from, float to, float t) {
    return from + (to - from) * t;
}
}  // namespace

BonePose BoneTrack::poseAt(double frame) const {
    if (keys.empty()) return {};
    if (frame <= keys.front().frame) return keys.front().pose;
    if (frame >= keys.back().frame) return keys.back().pose;
    // This finds the first key after the frame; the returns above ensure that it exists and has
    // one before it. Between keys at 10 and 20, frame 15 gives t = 0.5. Strictly increasing frames
    // keep the divisor above zero. Rotation is mixed as a plain number, so 350 to 10 turns back
    // through 180.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const Keyframe& key) { return f < key.frame; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float t = static_cast<float>((frame - a.frame) / (b.frame - a.frame));
    BonePose pose;
    pose.position = {mix(a.pose.position.x, b.pose.position.x, t),
                     mix(a.pose.position.y, b.pose.position.y, t)};
    pose.scaleX = mix(a.pose.scaleX, b.pose.scaleX, t);
    pose.scaleY = mix(a.pose.scaleY, b.pose.scaleY, t);
    pose.rotation = mix(a.pose.rotation, b.pose.rotation, t);
    pose.opacity = mix(a.pose.opacity, b.pose.opacity, t);
    return pose;
}

const MovementData* ArmatureData::findMovement(const std::string& movement) const {
    for (const MovementData& m : movements) {
        if (m.name == movement) return &m;
    }
    return nullptr;
}

int ArmatureData::findBone(const std::string& bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == bone) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
