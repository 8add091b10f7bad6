/*
 * Draws rectangles, pictures and text through an SDL renderer, either straight to its output or
 * onto a canvas texture that present scales to the window. beginFrame comes before any drawing,
 * since it reads the content scale that toPixels and drawText work with; endFrame drops leftover
 * clips, and present comes last. World transforms pass through toPixels, then flat colour goes to
 * fillPolygon and textures to drawTexture. A picture without a texture is drawn as its look, and
 * text without a font as one box per character.
 */
#include "engine/backend/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/png_file.h"
#include "engine/base/log.h"
#include "engine/content/picture_cache.h"
#include "engine/director/director.h"
#include "engine/render/drawn_look.h"

namespace engine {

namespace {
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
// Text larger than this many pixels is drawn at this size and scaled up.
constexpr int kMaxTextPixels = 512;
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    // SDL starts with blending off for untextured drawing; without this a translucent shape would
    // overwrite what lies under it.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::pixelWidth() const {
    // The canvas, once in use, sets the drawing size whatever the window measures; toPixels takes
    // its height from the same choice.
    if (canvas_) return canvasWidth_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
}

int SdlRenderer::pixelHeight() const {
    if (canvas_) return canvasHeight_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
}

bool SdlRenderer::useCanvas(int width, int height) {
    SdlHandle<SDL_Texture> canvas(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA8888,
                                                    SDL_TEXTUREACCESS_TARGET, width, height));
    // canvas_ is assigned only after SDL accepts the texture as a target, so a texture that fails
    // here is freed on return and never recorded.
    if (!canvas || SDL_SetRenderTarget(renderer_.get(), canvas.get()) != 0) {
        Log::write("sdl: no canvas of %d x %d (%s); drawing on the window", width, height,
                   SDL_GetError());
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        return false;
    }
    // present usually draws the canvas at another size, so it is smoothed.
    SDL_SetTextureScaleMode(canvas.get(), SDL_ScaleModeLinear);
    // The new canvas is already the target here, so freeing an earlier one does not pull the
    // target from under the renderer.
    canvas_ = std::move(canvas);
    canvasWidth_ = width;
    canvasHeight_ = height;
    return true;
}

Transform SdlRenderer::toPixels(const Transform& world) const {
    // World y points up and pixel y down: at scale 2 and a height of 2560, y = 100 lands on row
    // 2560 - 200 = 2360.
    Transform flip{scale_, 0, 0, -scale_, 0, static_cast<float>(pixelHeight())};
    return flip.then(world);
}

void SdlRenderer::beginFrame(Color4 clear) {
    scale_ = Director::shared().contentScale();
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderer::pushClip(const Rect& world) {
    const Rect pixels = toPixels(Transform::identity()).apply(world);
    // Rounded outwards so that partly covered pixels stay visible: 10.2 to 20.7 becomes x = 10 and
    // a width of 21 - 10 = 11.
    SDL_Rect clip{static_cast<int>(std::floor(pixels.minX())),
                  static_cast<int>(std::floor(pixels.minY())), 0, 0};
    clip.w = static_cast<int>(std::ceil(pixels.maxX())) - clip.x;
    clip.h = static_cast<int>(std::ceil(pixels.maxY())) - clip.y;
    // Each entry is already cut to the one below it, so the top of the stack alone is the clip in
    // force. Without overlap it is an empty rectangle, which still has to be pushed to match its
    // popClip.
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &clip, &clip)) clip = {0, 0, 0, 0};
    clips_.push_back(clip);
    SDL_RenderSetClipRect(renderer_.get(), &clips_.back());
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // The entry now on top was stored fully intersected, so it can be set again as it is; with
    // none left, clipping is turned off.
    SDL_RenderSetClipRect(renderer_.get(), clips_.empty() ? nullptr : &clips_.back());
}

void SdlRenderer::endFrame() {
    // A clip left pushed must not carry over into the next frame.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderFlush(renderer_.get());
    text_.endFrame();
}

void SdlRenderer::present() {
    if (!canvas_) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // The target is switched first because SDL reports the size of the current target, and here
    // the window's size is wanted.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &windowWidth, &windowHeight);
    // Black shows as bars wherever the canvas and the window differ in proportions.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect shown = FitInside(canvasWidth_, canvasHeight_, windowWidth, windowHeight);
    SDL_RenderCopy(renderer_.get(), canvas_.get(), nullptr, &shown);
    SDL_RenderPresent(renderer_.get());
    // Drawing goes back to the canvas, or the next frame would land directly on the window.
    SDL_SetRenderTarget(renderer_.get(), canvas_.get());
}

SDL_Rect FitInside(int width, int height, int boxWidth, int boxHeight) {
    // Guards the divisions below; content without a size takes the whole box.
    if (width <= 0 || height <= 0) return {0, 0, boxWidth, boxHeight};
    // The smaller ratio keeps the whole content visible: 100 x 200 in a 400 x 400 box scales by 2
    // to 200 x 400, placed at x = 100.
    const double scale = std::min(double(boxWidth) / width, double(boxHeight) / height);
    const int w = int(std::lround(width * scale)), h = int(std::lround(height * scale));
    return {(boxWidth - w) / 2, (boxHeight - h) / 2, w, h};
}

void SdlRenderer::fillPolygon(const Transform& toPixel, const std::vector<Vec2>& nodePoints,
                              Color4 color) {
    if (nodePoints.size() < 3 || color.a == 0) return;
    // A fan from the middle of the corners, which sees every outline whole (drawn_look.h).
    std::vector<SDL_Vertex> vertices(1);
    vertices.reserve(nodePoints.size() + 1);
    Vec2 middle;
    for (Vec2 p : nodePoints) {
        Vec2 at = toPixel.apply(p);
        middle = middle + at;
        vertices.push_back({{at.x, at.y}, {color.r, color.g, color.b, color.a}, {0, 0}});
    }
    middle = middle * (1.0f / float(nodePoints.size()));
    vertices[0] = {{middle.x, middle.y}, {color.r, color.g, color.b, color.a}, {0, 0}};
    // Every other triangle first, then the rest: SDL's software renderer takes two triangles in a
    // row that share an edge for a rectangle when three of their corners line up with the axes,
    // and would fill a diamond's lower half as a box.
    std::vector<int> indices;
    const int corners = static_cast<int>(nodePoints.size());
    for (int first : {1, 2}) {
        for (int i = first; i <= corners; i += 2) {
            // The modulo closes the fan: with four corners the triangles are 0-1-2 and 0-3-4, then
            // 0-2-3 and 0-4-1.
            indices.insert(indices.end(), {0, i, i % corners + 1});
        }
    }
    // The draw call stands first in the condition so that it runs every time; the flag only holds
    // back repeated log lines.
    if (SDL_RenderGeometry(renderer_.get(), nullptr, vertices.data(), int(vertices.size()),
                           indices.data(), int(indices.size())) != 0 &&
        !loggedGeometry_) {
        loggedGeometry_ = true;
        Log::write("sdl: cannot draw shapes (%s)", SDL_GetError());
    }
}

void SdlRenderer::fillRect(const Transform& world, Size size, Color4 color) {
    float w = size.width, h = size.height;
    fillPolygon(toPixels(world), {{0, 0}, {w, 0}, {w, h}, {0, h}}, color);
}

void SdlRenderer::drawTexture(SDL_Texture* texture, const SDL_Rect* source,
                              const Transform& toPixel, const Rect& nodeRect, Color4 tint) {
    // The node's x and y axes in pixels; node y points up, the texture's rows go down.
    Vec2 x(toPixel.a, toPixel.b), y(toPixel.c, toPixel.d);
    // SDL takes an upright rectangle, an angle about its centre and a mirror flag, so the
    // transform is taken apart into these. The axis lengths carry the scale.
    float w = x.length() * nodeRect.size.width, h = y.length() * nodeRect.size.height;
    // Written as a negated comparison so that a not-a-number size is turned away too.
    if (!(w > 0) || !(h > 0) || tint.a == 0) return;
    double radians = std::atan2(x.y, x.x);
    // Turned by the angle, an unflipped texture's rows run along (-sin, cos); node -y must agree.
    bool flipped = y.x * std::sin(radians) - y.y * std::cos(radians) < 0;
    Vec2 centre = toPixel.apply({nodeRect.midX(), nodeRect.midY()});
    SDL_FRect target{centre.x - w / 2, centre.y - h / 2, w, h};
    // Tint and opacity stay set on the texture, which is shared between draws, so they are set for
    // each one.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_.get(), texture, source, &target, radians * kRadiansToDegrees,
                      nullptr, flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

SDL_Texture* SdlRenderer::pictureTexture(const std::string& file) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second.get();
    SdlHandle<SDL_Texture> texture(IMG_LoadTexture(renderer_.get(), file.c_str()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    } else {
        Log::write("sdl: cannot read the picture %s (%s); drawn as its look", file.c_str(),
                   IMG_GetError());
    }
    // A failed load is stored as null, so the file is neither read nor logged again. The cache
    // keeps ownership; callers get a plain pointer.
    return pictures_.emplace(file, std::move(texture)).first->second.get();
}

void SdlRenderer::drawPicture(const Transform& world, const std::string& picture,
                              const Rect& source, Size size, Color4 tint) {
    auto info = PictureCache::shared().find(picture);
    if (!info) return;
    SDL_Texture* texture = info->hasFile ? pictureTexture(info->file) : nullptr;
    if (!texture) {
        drawLook(world, *info, source, size, tint);
        return;
    }
    // The source is in the picture file's own pixels, with rows counted from the top, so it skips
    // toPixels.
    SDL_Rect part{static_cast<int>(std::lround(source.minX())),
                  static_cast<int>(std::lround(source.minY())),
                  static_cast<int>(std::lround(source.size.width)),
                  static_cast<int>(std::lround(source.size.height))};
    drawTexture(texture, &part, toPixels(world), Rect(0, 0, size.width, size.height), tint);
}

void SdlRenderer::drawText(const Transform& world, const std::string& text, const std::string& font,
                           float fontSize, Size box, Color4 color) {
    if (text.empty() || !(fontSize > 0) || color.a == 0) return;
    Transform toPixel = toPixels(world);
    // Glyphs are made at their size on screen to stay sharp: font size 30 at scale 1.5 asks for 45
    // pixels, and units below is then 30 / 45.
    int pixels = static_cast<int>(std::lround(fontSize * scale_));
    pixels = std::clamp(pixels, 1, kMaxTextPixels);
    // The lookup takes no colour; that comes in as the tint, so one texture can serve text of any
    // colour.
    SdlTextCache::Text drawn = text_.find(text, pixels);
    if (!drawn.texture) {
        if (!text_.hasFont()) drawTextBoxes(toPixel, text, fontSize, box, color);
        return;
    }
    // In node units the text is as large as the font size asks, shrunk to the box's width.
    float units = fontSize / float(pixels);
    float w = drawn.width * units, h = drawn.height * units;
    // Height shrinks by the same ratio to keep the letters' proportions: 150 x 30 in a box 100
    // wide becomes 100 x 20. A box width of 0 sets no limit, and the text is then centred on x =
    // 0.
    if (box.width > 0 && w > box.width) {
        h *= box.width / w;
        w = box.width;
    }
    drawTexture(drawn.texture, nullptr, toPixel,
                Rect((box.width - w) / 2, (box.height - h) / 2, w, h), color);
}

void SdlRenderer::drawTextBoxes(const Transform& toPixel, const std::string& text, float fontSize,
                                Size box, Color4 color) {
    std::vector<std::string> glyphs = utf8Characters(text);
    float pitch = kCharacterPitch * fontSize;
    // Ten characters with a pitch of 12 in a box 100 wide are squeezed to a pitch of 10. With no
    // characters the test fails, so nothing is divided by zero.
    if (box.width > 0 && pitch * glyphs.size() > box.width) pitch = box.width / glyphs.size();
    float w = pitch * 0.8f, h = std::min(0.7f * fontSize, 1.2f * pitch);
    // The first half centres the row, the second centres a box in its pitch: at pitch 10 a box is
    // 8 wide and starts 1 in.
    float x = (box.width - pitch * glyphs.size()) / 2 + (pitch - w) / 2;
    float y = (box.height - h) / 2;
    for (const std::string& glyph : glyphs) {
        // A space draws nothing but still advances x, leaving a gap between words.
        if (glyph != " ")
            fillPolygon(toPixel, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color);
        x += pitch;
    }
}

Color4 SdlRenderer::pixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return {0, 0, 0, 0};
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    // RGBA32 names the order of bytes in memory, so red comes first on any machine. The last
    // argument is the row length: one pixel of four bytes.
    SDL_RenderReadPixels(renderer_.get(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool SdlRenderer::saveFrame(const std::string& path) {
    int w = pixelWidth(), h = pixelHeight();
    SdlHandle<SDL_Surface> frame(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
    // Stands as the reason when the surface or the read fails; writePngFile puts its own in place
    // when it is the one to fail.
    std::string error = "cannot read the frame";
    const bool saved = frame &&
                       SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                            frame->pixels, frame->pitch) == 0 &&
                       writePngFile(frame.get(), path, error);
    if (!saved) Log::write("sdl: cannot save the frame to %s (%s)", path.c_str(), error.c_str());
    return saved;
}

}  // namespace engine
