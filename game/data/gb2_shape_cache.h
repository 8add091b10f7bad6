#pragma once
// The body shapes of the gem bubble and of the jars, read from the shape files under "box2d/":
// property lists with "metadata" (format 1, ptm_ratio) and "bodies", each body an "anchorpoint"
// ("{x,y}", 0 to 1) for the picture that shows it and its "fixtures" (material, filter, sensor
// flag, and POLYGON "polygons" or CIRCLE "circle" geometry in points). scripts/content/
// make_shapes.py writes the game's files.
//
// A file that is missing, empty, of another format or holds a malformed entry logs a line; what
// is malformed is left out (a polygon of fewer than 3 or more than 8 vertices, or one that is
// not convex, a circle without a positive radius), the rest of the file is kept.

#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class PlistValue;
}

namespace game {

class GB2ShapeCache {
public:
    static GB2ShapeCache* sharedGB2ShapeCache();
    static void destroyInstance();

    // Reads one shape file; shapes of a name read before are replaced.
    void addShapesWithFile(const std::string& path);
    // One fixture per stored fixture of the shape, in file order; nothing for an unknown name.
    void addFixturesToBody(b2Body* body, const std::string& shape) const;
    // (0, 0) for an unknown name.
    engine::Vec2 anchorPointForShape(const std::string& shape) const;
    bool hasShape(const std::string& shape) const { return shapes_.count(shape) != 0; }
    std::size_t fixtureCount(const std::string& shape) const;
    void reset();
    float ptmRatio() const { return ptmRatio_; }

private:
    struct FixtureDef {
        b2FixtureDef fixture;  // its shape points into `polygon` or `circle`
        b2PolygonShape polygon;
        b2CircleShape circle;
        int callbackData = 0;
    };
    struct BodyDef {
        engine::Vec2 anchorPoint;
        // Held by pointer: each fixture definition points at its own shape.
        std::vector<std::unique_ptr<FixtureDef>> fixtures;
    };

    void readFixture(const engine::PlistValue& entry, const std::string& where, BodyDef& body);

    std::map<std::string, BodyDef> shapes_;
    float ptmRatio_ = 32;
    static GB2ShapeCache* sInstance;
};

}  // namespace game
