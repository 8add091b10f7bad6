/*
 * Builds a bone from its data and keeps one replaceable display under it. The constructor installs
 * the picture through replaceDisplay, as later callers do, and applyPose moves the bone itself, so
 * its display follows.
 */
#include "engine/armature/bone.h"

#include <cmath>

#include "engine/scene/picture_node.h"

namespace engine {

Bone::Bone(const BoneData& data) {
    setName(data.name);
    setAnchorPoint({0.5f, 0.5f});
    PictureNode* picture = data.picture.empty() ? nullptr : PictureNode::create(data.picture);
    setContentSize(data.hasSize ? data.size : picture ? picture->contentSize() : Size());
    if (picture) {
        picture->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
        replaceDisplay(picture);
    }
}

void Bone::replaceDisplay(Node* display) {
    if (display == display_.get()) return;
    RefPtr<Node> incoming(display);  // alive even if it was the old display's child
    if (display_) removeChild(display_.get());
    // Cleared before adding, so a refused display leaves none rather than the removed one.
    display_ = nullptr;
    if (!display) return;
    addChild(display, 0);
    if (display->parent() == this) display_ = display;  // refused when it has another parent
}

void Bone::applyPose(const BonePose& pose, Vec2 offset) {
    setPosition(pose.position + offset);
    setScaleX(pose.scaleX);
    setScaleY(pose.scaleY);
    setRotation(pose.rotation);
    // The opacity must already lie within 0 to 255; 254.6 rounds to 255.
    setOpacity(static_cast<uint8_t>(std::lround(pose.opacity)));
}

}  // namespace engine
