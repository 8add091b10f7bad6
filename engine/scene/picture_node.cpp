/*
 * Shows one picture and keeps the picture cache's use count in balance: use when a picture is
 * found, unuse when it is replaced or the node is destroyed. Whether one was found steers both
 * this and the drawing.
 */
#include "engine/scene/picture_node.h"

#include "engine/content/picture_cache.h"
#include "engine/render/renderer.h"

namespace engine {

PictureNode::PictureNode(const std::string& picture) {
    setAnchorPoint({0.5f, 0.5f});
    setPicture(picture);
}

PictureNode::~PictureNode() {
    if (found_) PictureCache::shared().unuse(picture_);
}

void PictureNode::setPicture(const std::string& picture) {
    auto& cache = PictureCache::shared();
    // Must come before the path is overwritten, since the old path names the entry to give up.
    if (found_) cache.unuse(picture_);
    picture_ = picture;
    // No path asks for no picture (an invisible tap area), not for a missing one.
    auto info = picture.empty() ? std::nullopt : cache.find(picture);
    found_ = info.has_value();
    setContentSize(found_ ? info->size : Size());
    if (found_) cache.use(picture_);
}

void PictureNode::draw(Renderer& renderer, const Transform& world, float opacity) {
    if (!found_) return;
    Size size = contentSize();
    renderer.drawPicture(world, picture_, Rect(0, 0, size.width, size.height), size,
                         displayedColor(opacity));
}

}  // namespace engine
