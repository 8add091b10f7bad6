#pragma once
// A picture by content path. Its content size is the picture's size; the anchor is its centre.
// A path with no picture (no file, no manifest entry) gives an empty node and a log line; the
// empty path gives an empty node quietly (a menu item that is only a tap area).

#include <string>

#include "engine/scene/node.h"

namespace engine {

class PictureNode : public Node {
public:
    static PictureNode* create(const std::string& picture) { return make<PictureNode>(picture); }
    explicit PictureNode(const std::string& picture);
    ~PictureNode() override;

    void setPicture(const std::string& picture);
    const std::string& picture() const { return picture_; }
    bool hasPicture() const { return found_; }

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    std::string picture_;
    bool found_ = false;
};

}  // namespace engine
