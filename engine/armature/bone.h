#pragma once
// One bone of an armature: a node whose single display child (a picture by default) can be
// replaced by any node. The bone's content size comes from the file, or from its picture, and
// stays when the display is replaced; its anchor is the centre, so a display placed at half the
// content size sits on the bone's position.

#include "engine/armature/armature_data.h"
#include "engine/scene/node.h"

namespace engine {

class Bone : public Node {
public:
    static Bone* create(const BoneData& data) { return make<Bone>(data); }
    explicit Bone(const BoneData& data);

    // The old display is removed (with cleanup); nullptr leaves the bone without one.
    void replaceDisplay(Node* display);
    Node* display() const { return display_.get(); }

    // `offset` turns armature-space positions into the armature node's content space.
    void applyPose(const BonePose& pose, Vec2 offset);

private:
    RefPtr<Node> display_;
};

}  // namespace engine
