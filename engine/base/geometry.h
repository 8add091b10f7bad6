/*
 * Small structs handed around by value, whose defaults are neutral: zero vectors and sizes, opaque
 * white, and the identity transform. A rectangle is a corner point plus a size, and a transform
 * maps single points directly and rectangles through their corners.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours and 2D affine transforms.
// Coordinates are points with y up.

#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact float comparison: values that differ only by rounding are unequal, and a vector
    // holding a NaN is unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    float length() const;
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// The far edges are computed from the origin and size, never stored. With a negative width maxX
// falls below minX, and `contains` is then false for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside.
    bool contains(Vec2 p) const;
};

struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3 o) const { return !(*this == o); }
};

struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4 o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Transform {
    // (a, b) is where the x axis goes and (c, d) where the y axis goes: a quarter turn
    // anticlockwise is a 0, b 1, c -1, d 0, which takes (1, 0) to (0, 1).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Transform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) after `inner`: apply(inner.apply(p)) == then(inner).apply(p)
    Transform then(const Transform& inner) const;
    // Undoes `apply` up to rounding, except when a*d - b*c is zero, where the result is the
    // identity.
    Transform inverse() const;
    Rect apply(const Rect& r) const;  // bounding box of the transformed rectangle
};

}  // namespace engine
