/*
 * Measures vectors, tests points against rectangles, and composes, inverts and applies affine
 * transforms.
 */
#include "engine/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

bool Rect::contains(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// The translation of `in` goes through this transform's linear part before tx and ty are added: a
// scale of 2 after a move by 5 moves by 10.
Transform Transform::then(const Transform& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Transform Transform::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};  // a zero scale has no inverse; callers get the identity
    float inv = 1.0f / det;
    // The translation is negated and passed through the inverted linear part: scale 2 with tx 10
    // gives scale 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Transform::apply(const Rect& r) const {
    // All four corners count, since a rotation can make any of them the extreme.
    Vec2 p[4] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                 apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
