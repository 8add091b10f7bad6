#pragma once
// A picture drawn from its left edge up to a fraction of its width: the filled part of progress
// bars and sliders. Its content size stays the whole picture's.

#include "engine/scene/picture_node.h"

namespace engine {

class PartialPicture : public PictureNode {
public:
    static PartialPicture* create(const std::string& picture) {
        return make<PartialPicture>(picture);
    }
    explicit PartialPicture(const std::string& picture) : PictureNode(picture) {}

    // Clamped to [0, 1].
    void setFraction(float fraction);
    float fraction() const { return fraction_; }

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    float fraction_ = 1;
};

}  // namespace engine
