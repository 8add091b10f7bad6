/*
 * Builds a look's outline as a polygon in the picture's own pixels, cuts it to a source rectangle,
 * and works out the transform, colour and label that go with it. An outline goes from lookOutline
 * through clipToRect, and pictureToNode then carries the result from picture space (y down) to
 * node space (y up). Nothing is kept between calls: each result depends on the arguments alone.
 */
#include "engine/render/drawn_look.h"

#include <algorithm>
#include <cmath>

// The phone's library takes no trigonometry from its C library (the play path must not, and one
// rule for the whole library is the one its check can hold).
#include "engine/base/portable_math.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr int kCircleSegments = 64;
constexpr int kCornerSegments = 8;

// Points of the arc around `centre` from `fromRadians` over a quarter turn, y down.
void addQuarterArc(std::vector<Vec2>& points, Vec2 centre, float radius, float fromRadians) {
    // Both ends of the arc are included, which gives nine points for eight segments. The straight
    // sides of a round rectangle are the edges between one arc's last point and the next arc's
    // first.
    for (int i = 0; i <= kCornerSegments; ++i) {
        float angle = fromRadians + (kPi / 2) * i / kCornerSegments;
        points.push_back(
            {centre.x + radius * portableCos(angle), centre.y + radius * portableSin(angle)});
    }
}

// One pass of the polygon clipping against the half plane where inside(p) holds; `cut` gives
// the point where the edge from a to b crosses the boundary.
template <class Inside, class Cut>
std::vector<Vec2> clipHalfPlane(const std::vector<Vec2>& polygon, Inside inside, Cut cut) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i];
        // The modulo closes the polygon, joining the last corner to the first.
        Vec2 b = polygon[(i + 1) % polygon.size()];
        bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.push_back(a);
        // The cut is asked for just when the two ends lie on different sides, so they differ in
        // the coordinate that atX or atY divides by.
        if (aIn != bIn) out.push_back(cut(a, b));
    }
    return out;
}

Vec2 atX(Vec2 a, Vec2 b, float x) {
    // The boundary value is returned as given, so rounding cannot push the new corner back
    // outside. From (0, 0) to (10, 20) cut at x = 4, y is 20 * 4 / 10 = 8.
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}
Vec2 atY(Vec2 a, Vec2 b, float y) {
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}
}  // namespace

std::vector<Vec2> lookOutline(const PictureInfo& look, Size size) {
    float w = size.width, h = size.height;
    std::vector<Vec2> points;
    if (look.shape == PictureShape::Polygon) {
        // A polygon look's points are fractions of the size: 0.5 across a width of 80 is 40.
        for (Vec2 p : look.points) points.push_back({p.x * w, p.y * h});
    } else if (look.shape == PictureShape::Circle) {
        // An ellipse when the picture is not square.
        for (int i = 0; i < kCircleSegments; ++i) {
            float angle = 2 * kPi * i / kCircleSegments;
            points.push_back(
                {w / 2 + w / 2 * portableCos(angle), h / 2 + h / 2 * portableSin(angle)});
        }
    } else if (look.shape == PictureShape::RoundRect) {
        // A 100 by 40 picture gets r = 10. The arcs must follow each other by rising angle, which
        // with y down runs bottom right, bottom left, top left, top right; another order would
        // make the sides cross.
        float r = kRoundRectCornerFraction * std::min(w, h);
        addQuarterArc(points, {w - r, h - r}, r, 0);
        addQuarterArc(points, {r, h - r}, r, kPi / 2);
        addQuarterArc(points, {r, r}, r, kPi);
        addQuarterArc(points, {w - r, r}, r, 3 * kPi / 2);
    } else {
        points = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    }
    return points;
}

std::vector<Vec2> clipToRect(const std::vector<Vec2>& outline, const Rect& rect) {
    float x0 = rect.minX(), x1 = rect.maxX(), y0 = rect.minY(), y1 = rect.maxY();
    std::vector<Vec2> p = outline;
    p = clipHalfPlane(
        p, [&](Vec2 v) { return v.x >= x0; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x0); });
    p = clipHalfPlane(
        p, [&](Vec2 v) { return v.x <= x1; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x1); });
    p = clipHalfPlane(
        p, [&](Vec2 v) { return v.y >= y0; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y0); });
    p = clipHalfPlane(
        p, [&](Vec2 v) { return v.y <= y1; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y1); });
    // One or two leftover corners enclose no area, so they count as nothing inside.
    if (p.size() < 3) p.clear();
    return p;
}

Color4 modulate(Color4 look, Color4 tint) {
    // Adding 127 rounds to the nearest value: 200 by 127 is 99.6 and gives 100, where plain
    // division would give 99. A channel of 255 leaves the other unchanged.
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(look.r, tint.r), mul(look.g, tint.g), mul(look.b, tint.b), mul(look.a, tint.a)};
}

Transform pictureToNode(const Rect& source, Size size) {
    const float kx = size.width / source.size.width, ky = size.height / source.size.height;
    // The source size must not be zero. For a source from y = 10, 20 high, on a node 40 high, ky
    // is 2 and the offset 60, so y = 10 lands on 40 (the top) and y = 30 on 0.
    return {kx, 0, 0, -ky, -source.minX() * kx, size.height + source.minY() * ky};
}

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue the current character. One at the very start still
        // opens an entry, since back() needs one.
        if ((c & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back() += static_cast<char>(c);
    }
    return out;
}

bool isWholePicture(const PictureInfo& look, const Rect& source) {
    auto withinHalfPixel = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    return withinHalfPixel(source.minX(), 0) && withinHalfPixel(source.minY(), 0) &&
           withinHalfPixel(source.size.width, look.size.width) &&
           withinHalfPixel(source.size.height, look.size.height);
}

bool lookLabel(const PictureInfo& look, const Rect& source, Size size, Color4 tint,
               LookLabel& out) {
    if (look.text.empty() || !isWholePicture(look, source)) return false;
    const std::size_t count = utf8Characters(look.text).size();
    // The text is not empty here, so count is at least 1. On a 100 by 50 look, five characters get
    // min(20, 30) = 20 and ten get min(20, 15) = 15.
    out.fontSize = std::min(0.4f * look.size.height,
                            0.9f * look.size.width / (kCharacterPitch * float(count)));
    // Dark text on light fills, white on dark ones.
    const int luminance = (299 * look.color.r + 587 * look.color.g + 114 * look.color.b) / 1000;
    out.ink = luminance > 150 ? Color4{30, 30, 30, tint.a} : Color4{255, 255, 255, tint.a};
    out.toNode = {size.width / source.size.width, 0, 0, size.height / source.size.height, 0, 0};
    return true;
}

}  // namespace engine
