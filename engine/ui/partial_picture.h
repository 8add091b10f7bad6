#pragma once
// A picture drawn over part of itself: from its left edge up to a fraction of its width (the
// filled part of progress bars and sliders), and from its top edge down to a fraction of its
// height (a strip of a background laid over what scrolls under it). Its content size stays the
// whole picture's.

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
    // Clamped to [0, 1].
    void setTopFraction(float fraction);
    float topFraction() const { return topFraction_; }

protected:
    void draw(Renderer& renderer, const Transform& world, float opacity) override;

private:
    float fraction_ = 1;
    float topFraction_ = 1;
};

}  // namespace engine
