#pragma once
// A picture drawn pixel by pixel, for the pictures bubblesim draws itself (level previews and
// charts): filled shapes, digits and capital letters in a small block font, and a PNG writer.
// It needs no renderer, so these pictures come out the same on every machine.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bubblesim {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class Canvas {
public:
    // Filled with `background`; y runs down from the top row of pixels.
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;

    // Shapes are clipped to the canvas.
    void fillRect(int x, int y, int w, int h, Rgb colour);
    void fillCircle(double cx, double cy, double radius, Rgb colour);
    // A circle's outline `thickness` pixels wide, inside the radius.
    void ring(double cx, double cy, double radius, double thickness, Rgb colour);
    void line(double x0, double y0, double x1, double y1, double thickness, Rgb colour);
    // The pixels whose centres lie inside the closed outline (even-odd), in pixel coordinates.
    void fillPolygon(const std::vector<std::pair<double, double>>& outline, Rgb colour);
    // Digits, capitals, space and . , - : / % ( ) in a 5 x 7 font, each pixel a `size` square; the
    // text's top left at x, y. Other characters draw as a space.
    void text(int x, int y, const std::string& text, int size, Rgb colour);
    static int textWidth(const std::string& text, int size) {
        return static_cast<int>(text.size()) * 6 * size - size;
    }

    // RGB, 8 bits a channel. False when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;  // RGB, row after row
};

}  // namespace bubblesim
