#pragma once
// The renderer of the SDL2 backend. It draws through an SDL_Renderer, on a window or on an
// off-screen surface, mapping design points (y up) to pixels by the director's content scale.
//
// - Rectangles and the drawn looks of the picture manifest (rect, round rect, circle, with their
//   optional text) are filled polygons (SDL_RenderGeometry), so any rotation and scale applies.
// - PNG pictures are textures loaded once per file (SDL_image), drawn rotated and scaled with
//   SDL_RenderCopyEx: a node transform with skew (a rotated parent of a node scaled unevenly)
//   is drawn without the skew.
// - Text uses SDL_ttf (see SdlTextCache) in one font whatever font name a label gives, centred
//   in its box and shrunk to the box's width when wider; without a font each character is a box.
// - The node's colour tints and its opacity fades (colour and alpha modulation).

#include <map>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_text_cache.h"
#include "engine/content/picture_cache.h"
#include "engine/render/look_renderer.h"

namespace engine {

// The rectangle of a `width` x `height` picture scaled to fit a box, centred: the canvas on the
// window, and a window point back on the canvas.
SDL_Rect FitInside(int width, int height, int boxWidth, int boxHeight);

class SdlRenderer : public LookRenderer {
public:
    // Takes ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color4 clear) override;
    void fillRect(const Transform& world, Size size, Color4 color) override;
    void drawPicture(const Transform& world, const std::string& picture, const Rect& source,
                     Size size, Color4 tint) override;
    void drawText(const Transform& world, const std::string& text, const std::string& font,
                  float fontSize, Size box, Color4 color) override;
    // Finishes the drawing; the frame stays readable (pixelAt, saveFrame) until `present`.
    void endFrame() override;
    void pushClip(const Rect& world) override;
    void popClip() override;

    // Draws every frame on a canvas of this many pixels instead of the window itself; `present`
    // then shows the canvas scaled to fit the window, centred, with black bars, so the window
    // may take any size while the frame keeps its own. False, with a log line, when the canvas
    // cannot be made (drawing then stays on the window).
    bool useCanvas(int width, int height);
    // Shows the frame on the window (nothing for a surface). Without a canvas the frame's pixels
    // are undefined afterwards.
    void present();
    // The drawn frame as a PNG; false, with a log line, when it cannot be written.
    bool saveFrame(const std::string& path);
    // The drawn frame's pixel at (x, y), y down; black outside the frame.
    Color4 pixelAt(int x, int y);
    int pixelWidth() const;
    int pixelHeight() const;

    // Text in this font file instead of DejaVu Sans; a missing file draws boxes.
    void setFontFile(const std::string& path) { text_.setFontFile(path); }

    SDL_Renderer* sdl() const { return renderer_.get(); }

private:
    // From node space to pixels.
    Transform toPixels(const Transform& world) const override;
    void fillPolygon(const Transform& toPixel, const std::vector<Vec2>& nodePoints,
                     Color4 color) override;
    // Draws the texture (or its `source` part) over `nodeRect`.
    void drawTexture(SDL_Texture* texture, const SDL_Rect* source, const Transform& toPixel,
                     const Rect& nodeRect, Color4 tint);
    void drawTextBoxes(const Transform& toPixel, const std::string& text, float fontSize, Size box,
                       Color4 color);
    SDL_Texture* pictureTexture(const std::string& file);

    SdlHandle<SDL_Renderer> renderer_;  // first: freed after every texture below
    SdlTextCache text_;
    SdlHandle<SDL_Texture> canvas_;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    std::map<std::string, SdlHandle<SDL_Texture>> pictures_;  // by file; null: could not load
    float scale_ = 1;
    std::vector<SDL_Rect> clips_;  // in pixels, each inside the one before
    bool loggedGeometry_ = false;
};

}  // namespace engine
