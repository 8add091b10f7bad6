/*
 * Writes drawing calls as runs of floats into one list: a command number, then its values in an
 * order the page must read back exactly, as nothing marks where one command ends. beginFrame has
 * to come first, since it empties the list and takes the scale and pixel height that toPixels uses
 * for the rest of the frame. Pictures and texts go in as numbers, their strings told to the page
 * before endFrame hands the list over.
 */
#include "engine/backend/web/web_renderer.h"

#include "engine/backend/web/web_library.h"
#include "engine/director/director.h"
#include "engine/render/drawn_look.h"

namespace engine {

namespace {
// The page's frame drawing reads these (web_library.js, bubble_canvas_frame).
enum Command { kClear = 0, kPolygon = 1, kPicture = 2, kText = 3, kEllipse = 4 };

// Past this many distinct texts in a run (a score counting up makes a new one each frame) the
// numbering starts again, the page forgetting the old ones with it.
constexpr std::size_t kMostTexts = 4096;
}  // namespace

Transform WebRenderer::toPixels(const Transform& world) const {
    // Pixel y is pixelHeight_ minus the scaled y. At scale 0.5 on a frame 640 pixels high, the
    // design point (100, 200) lands on pixel (50, 540).
    Transform flip{scale_, 0, 0, -scale_, 0, pixelHeight_};
    return flip.then(world);
}

void WebRenderer::addTransform(const Transform& t) {
    commands_.insert(commands_.end(), {t.a, t.b, t.c, t.d, t.tx, t.ty});
}

void WebRenderer::addColor(Color4 color) {
    commands_.insert(commands_.end(),
                     {float(color.r), float(color.g), float(color.b), float(color.a)});
}

void WebRenderer::beginFrame(Color4 clear) {
    const Director& director = Director::shared();
    scale_ = director.contentScale();
    pixelHeight_ = director.frameSize().height;
    commands_.clear();
    commands_.insert(commands_.end(),
                     {float(kClear), director.frameSize().width, director.frameSize().height});
    addColor(clear);
}

void WebRenderer::endFrame() {
    lastFrameSize_ = commands_.size();
    bubble_canvas_frame(commands_.data(), int(commands_.size()));
}

void WebRenderer::fillPolygon(const Transform& toPixel, const std::vector<Vec2>& nodePoints,
                              Color4 color) {
    if (nodePoints.size() < 3 || color.a == 0) return;
    // The point count goes before the colour because this command's length varies: a rectangle
    // takes 2 + 4 + 8 = 14 numbers.
    commands_.insert(commands_.end(), {float(kPolygon), float(nodePoints.size())});
    addColor(color);
    for (Vec2 p : nodePoints) {
        const Vec2 at = toPixel.apply(p);
        commands_.insert(commands_.end(), {at.x, at.y});
    }
}

void WebRenderer::fillEllipse(const Transform& toPixel, Size size, Color4 color) {
    if (color.a == 0) return;
    commands_.push_back(float(kEllipse));
    addTransform(toPixel);
    commands_.insert(commands_.end(), {size.width, size.height});
    addColor(color);
}

void WebRenderer::fillRect(const Transform& world, Size size, Color4 color) {
    const float w = size.width, h = size.height;
    fillPolygon(toPixels(world), {{0, 0}, {w, 0}, {w, h}, {0, h}}, color);
}

int WebRenderer::pictureId(const std::string& file) {
    auto found = pictures_.find(file);
    if (found != pictures_.end()) return found->second;
    // Files are never taken out of the map, so its size is always an unused number: 0, then 1, and
    // so on.
    const int id = int(pictures_.size());
    pictures_.emplace(file, id);
    bubble_canvas_picture(id, file.c_str());
    return id;
}

int WebRenderer::textId(const std::string& text) {
    auto found = texts_.find(text);
    if (found != texts_.end()) return found->second;
    if (texts_.size() >= kMostTexts) texts_.clear();
    const int id = int(texts_.size());
    texts_.emplace(text, id);
    bubble_canvas_text(id, text.c_str());
    return id;
}

void WebRenderer::drawPicture(const Transform& world, const std::string& picture,
                              const Rect& source, Size size, Color4 tint) {
    auto info = PictureCache::shared().find(picture);
    if (!info) return;
    if (!info->hasFile) {
        drawLook(world, *info, source, size, tint);
        return;
    }
    // Written as !(x > 0) so that a not-a-number size is turned away too; x <= 0 would let it
    // through.
    if (!(size.width > 0) || !(size.height > 0) || tint.a == 0) return;
    // The picture's rows go down from the top of the node's rectangle.
    const Transform toPixel = toPixels(world).then(Transform{1, 0, 0, -1, 0, size.height});
    commands_.insert(commands_.end(), {float(kPicture), float(pictureId(info->file))});
    addTransform(toPixel);
    commands_.insert(commands_.end(), {source.minX(), source.minY(), source.size.width,
                                       source.size.height, size.width, size.height});
    addColor(tint);
}

void WebRenderer::drawText(const Transform& world, const std::string& text, const std::string&,
                           float fontSize, Size box, Color4 color) {
    if (text.empty() || !(fontSize > 0) || color.a == 0) return;
    // Undoes the flip in toPixels, so the letters stand upright: in a box 40 high, y 0 is the top
    // edge (node y 40) and y 40 the bottom (node y 0).
    const Transform toPixel = toPixels(world).then(Transform{1, 0, 0, -1, 0, box.height});
    commands_.insert(commands_.end(), {float(kText), float(textId(text))});
    addTransform(toPixel);
    commands_.insert(commands_.end(), {fontSize, box.width, box.height});
    addColor(color);
}

}  // namespace engine
