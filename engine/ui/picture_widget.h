#pragma once
// A picture in a layout. Its size is the picture's unless set; the picture stretches to it.

#include <string>

#include "engine/ui/widget.h"

namespace engine {

class PictureWidget : public Widget {
public:
    static PictureWidget* create(const std::string& picture) {
        return make<PictureWidget>(picture);
    }
    explicit PictureWidget(const std::string& picture);

    void setPicture(const std::string& picture);
    const std::string& picture() const;

    void setContentSize(Size size) override;

private:
    PictureNode* picture_;
};

}  // namespace engine
