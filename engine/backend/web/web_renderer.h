#pragma once
// The renderer of the web backend: a 2D canvas of the page. A frame's drawing is gathered in a
// list of numbers and handed to the page once, at its end (web_library.js draws it), so a frame
// costs one call into JavaScript, not one per shape.
//
// - Rectangles and the picture manifest's drawn looks are filled polygons, as on the desktop,
//   but for whole circles, which are the canvas's own ellipses.
// - PNG pictures are read from the content files into images once (asynchronously: a picture
//   shows from the frame after it has loaded) and drawn through the node's whole transform;
//   a tint other than white is a tinted copy of the picture, made once per tint.
// - Text is the page's DejaVu Sans (the desktop's font, served with the page), centred in its
//   box and shrunk to the box's width when wider.
// - The node's opacity fades everything it draws.
// The canvas takes the director's frame size in pixels.

#include <map>
#include <string>
#include <vector>

#include "engine/content/picture_cache.h"
#include "engine/render/look_renderer.h"

namespace engine {

class WebRenderer : public LookRenderer {
public:
    void beginFrame(Color4 clear) override;
    void fillRect(const Transform& world, Size size, Color4 color) override;
    void drawPicture(const Transform& world, const std::string& picture, const Rect& source,
                     Size size, Color4 tint) override;
    void drawText(const Transform& world, const std::string& text, const std::string& font,
                  float fontSize, Size box, Color4 color) override;
    void endFrame() override;

    // The numbers of the last frame handed to the page (the frame benchmark's measure).
    std::size_t lastFrameSize() const { return lastFrameSize_; }

private:
    Transform toPixels(const Transform& world) const override;
    void fillPolygon(const Transform& toPixel, const std::vector<Vec2>& nodePoints,
                     Color4 color) override;
    void fillEllipse(const Transform& toPixel, Size size, Color4 color) override;
    void addTransform(const Transform& toPixel);
    void addColor(Color4 color);
    // The page's number for a picture file or a text, told to the page the first time.
    int pictureId(const std::string& file);
    int textId(const std::string& text);

    std::vector<float> commands_;
    std::map<std::string, int> pictures_;
    std::map<std::string, int> texts_;
    float scale_ = 1;
    float pixelHeight_ = 0;
    std::size_t lastFrameSize_ = 0;
};

}  // namespace engine
