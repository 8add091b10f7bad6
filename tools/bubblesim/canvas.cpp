/*
 * Paints shapes into one buffer of RGB bytes and packs that buffer into a PNG. Every shape comes
 * down to fillRect, the only code that writes pixels and the place where clipping happens: a line
 * is a row of discs, a disc is a ring without a hole, and rings, polygons and text paint small
 * rectangles. Later shapes overwrite earlier ones, without blending. savePng only reads the
 * buffer, so drawing can go on after it.
 */
#include "tools/bubblesim/canvas.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

namespace bubblesim {

namespace {

struct Glyph {
    char character;
    uint8_t rows[7];  // the five columns of a row in the low bits, the leftmost highest
};

const Glyph kGlyphs[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1e, 0x01, 0x01, 0x0e, 0x01, 0x01, 0x1e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'A', {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}},
    {'B', {0x1e, 0x11, 0x11, 0x1e, 0x11, 0x11, 0x1e}},
    {'C', {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e}},
    {'D', {0x1c, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1c}},
    {'E', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f}},
    {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'G', {0x0e, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0f}},
    {'H', {0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11}},
    {'I', {0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0c}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f}},
    {'M', {0x11, 0x1b, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}},
    {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'Q', {0x0e, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0d}},
    {'R', {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
    {'T', {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0a}},
    {'X', {0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0a, 0x04, 0x04, 0x04, 0x04}},
    {'Z', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0c, 0x04, 0x08}},
    {'-', {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}},
    {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
};

// Null for a character without a glyph, the space among them; text() then paints nothing but still
// leaves its cell empty.
const Glyph* glyphOf(char character) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == character) return &glyph;
    }
    return nullptr;
}

// Highest byte first, the order PNG uses for its numbers: 300 is appended as 0, 0, 1, 44.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// Appends one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, while the checksum covers type and data, which is why `start` is taken after the length
// is written.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

// Sizes below 1 become 1, so the buffer is never empty. pixels_ is sized from the clamped members,
// which works because width_ and height_ are declared before it.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(std::size_t(width_) * height_ * 3) {
    fillRect(0, 0, width_, height_, background);
}

// Outside the canvas the answer is black, which a caller cannot tell from a black pixel.
Rgb Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgb{};
    const uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

// Cuts the rectangle to the canvas before the loops, so the writes need no checks: x = -3 with w =
// 5 paints columns 0 and 1. A zero or negative size leaves an empty range and paints nothing.
void Canvas::fillRect(int x, int y, int w, int h, Rgb colour) {
    const int left = std::max(0, x), right = std::min(width_, x + w);
    const int top = std::max(0, y), bottom = std::min(height_, y + h);
    for (int row = top; row < bottom; ++row) {
        for (int col = left; col < right; ++col) {
            uint8_t* p = &pixels_[(std::size_t(row) * width_ + col) * 3];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

// Tests each pixel of the circle's bounding box by its distance from the centre. With centre (5,
// 5), radius 2 and thickness 1, pixel (6, 5) is about 1.58 away and painted, while pixel (5, 5) at
// about 0.71 falls in the hole. A thickness of the radius or more leaves no hole.
void Canvas::ring(double cx, double cy, double radius, double thickness, Rgb colour) {
    const int top = static_cast<int>(std::floor(cy - radius));
    const int bottom = static_cast<int>(std::ceil(cy + radius));
    const double inner = std::max(0.0, radius - thickness);
    for (int y = top; y <= bottom; ++y) {
        for (int x = static_cast<int>(std::floor(cx - radius));
             x <= static_cast<int>(std::ceil(cx + radius)); ++x) {
            // Pixel centres inside the radius and outside the inner edge.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double distance = std::sqrt(dx * dx + dy * dy);
            if (distance <= radius && distance >= inner) fillRect(x, y, 1, 1, colour);
        }
    }
}

void Canvas::fillCircle(double cx, double cy, double radius, Rgb colour) {
    ring(cx, cy, radius, radius, colour);
}

// Stamps discs at most one pixel apart along the line, so the ends are round and reach half the
// thickness past the end points. From (0, 0) to (3, 4) the length is 5, which gives six discs.
// Equal end points still make one step, which keeps the division by `steps` valid.
void Canvas::line(double x0, double y0, double x1, double y1, double thickness, Rgb colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        fillCircle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, colour);
    }
}

// Fills row by row between pairs of edge crossings. The last point is joined to the first, so the
// outline need not repeat it; fewer than three points draw nothing.
void Canvas::fillPolygon(const std::vector<std::pair<double, double>>& outline, Rgb colour) {
    if (outline.size() < 3) return;
    double top = outline[0].second, bottom = top;
    for (const auto& p : outline) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    std::vector<double> crossings;
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        // Where the row of pixel centres crosses the edges, left to right.
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const auto& a = outline[i];
            const auto& b = outline[(i + 1) % outline.size()];
            // An end exactly on cy counts as above it, so an outline passing through a corner
            // there is crossed once, not twice: of the edges from y 0 to 2.5 and from 2.5 to 5,
            // only the second counts at cy = 2.5. Level edges are skipped too, so the division
            // below never has a zero divisor.
            if ((a.second <= cy) == (b.second <= cy)) continue;
            crossings.push_back(a.first +
                                (cy - a.second) * (b.first - a.first) / (b.second - a.second));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Rounds inwards to the pixels whose centres lie between the crossings: 2.0 and 5.0
            // give columns 2 to 4. Crossings 2.6 and 3.4 hold no centre, giving from = 3 and to =
            // 2, and nothing is painted.
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            if (to >= from) fillRect(from, y, to - from + 1, 1, colour);
        }
    }
}

void Canvas::text(int x, int y, const std::string& text, int size, Rgb colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
        // first. Small letters come out as capitals.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        const Glyph* glyph = glyphOf(upper);
        if (!glyph) continue;
        // A cell is six units wide, five columns and a gap, so at size 2 each character starts 12
        // pixels after the one before. textWidth uses the same step, less the last gap; change
        // both together.
        const int left = x + static_cast<int>(i) * 6 * size;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // The mask starts at the highest of the five bits for column 0 and moves down one
                // bit per column.
                if (glyph->rows[row] & (0x10 >> col)) {
                    fillRect(left + col * size, y + row * size, size, size, colour);
                }
            }
        }
    }
}

bool Canvas::savePng(const std::string& path) const {
    // Each row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(pixels_.size() + height_);
    for (int row = 0; row < height_; ++row) {
        raw.push_back(0);
        const auto start = pixels_.begin() + std::ptrdiff_t(row) * width_ * 3;
        raw.insert(raw.end(), start, start + std::ptrdiff_t(width_) * 3);
    }
    // packedSize goes in as the room available, here zlib's worst case, and comes back as the
    // bytes used; the buffer is cut to that before it becomes a chunk.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    // The whole file is built in memory first, so a failed compression leaves the path untouched.
    // The header chunk must come first and the empty end chunk last.
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width_));
    put32(header, static_cast<uint32_t>(height_));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    // The flush brings out write errors still held in the stream's buffer; the closing done by the
    // pointer has its result dropped.
    return out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() &&
           std::fflush(out.get()) == 0;
}

}  // namespace bubblesim
