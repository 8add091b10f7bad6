/*
 * Turns a drawn look into a closed polygon filling a picture of the given size, and cuts such a
 * polygon to a rectangle. lookOutline chooses the corners by shape; clipToRect sends an outline
 * through four half-plane cuts in turn, each working on the result of the one before. In these
 * lists the edge from the last corner back to the first is implied.
 */
#include "engine/backend/sdl/drawn_look.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr int kCircleSegments = 64;
constexpr int kCornerSegments = 8;

// Points of the arc around `centre` from `fromRadians` over a quarter turn, y down.
void addQuarterArc(std::vector<Vec2>& points, Vec2 centre, float radius, float fromRadians) {
    // Both ends are included, so a quarter turn gives nine points and neighbouring arcs are joined
    // by the straight sides between them.
    for (int i = 0; i <= kCornerSegments; ++i) {
        float angle = fromRadians + (kPi / 2) * i / kCornerSegments;
        points.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
}

// One pass of the polygon clipping against the half plane where inside(p) holds; `cut` gives
// the point where the edge from a to b crosses the boundary.
template <class Inside, class Cut>
std::vector<Vec2> clipHalfPlane(const std::vector<Vec2>& polygon, Inside inside, Cut cut) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i];
        Vec2 b = polygon[(i + 1) % polygon.size()];
        bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.push_back(a);
        // An edge going out adds a and the crossing; one coming in adds only the crossing, as b is
        // added on its own turn as a.
        if (aIn != bIn) out.push_back(cut(a, b));
    }
    return out;
}

Vec2 atX(Vec2 a, Vec2 b, float x) {
    // Called only for ends on different sides of x, so b.x - a.x is not zero. From (0, 0) to (10,
    // 20), x = 4 gives y = 8.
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
        for (Vec2 p : look.points) points.push_back({p.x * w, p.y * h});
    } else if (look.shape == PictureShape::Circle) {
        // An ellipse when the picture is not square.
        for (int i = 0; i < kCircleSegments; ++i) {
            float angle = 2 * kPi * i / kCircleSegments;
            points.push_back({w / 2 + w / 2 * std::cos(angle), h / 2 + h / 2 * std::sin(angle)});
        }
    } else if (look.shape == PictureShape::RoundRect) {
        // A 100 x 40 picture gets r = 10. With y down, angles grow clockwise: bottom right, bottom
        // left, top left, top right.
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
    // Fewer than three points enclose no area, so callers need only test for empty.
    if (p.size() < 3) p.clear();
    return p;
}

}  // namespace engine
