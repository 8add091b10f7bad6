/*
 * Loads physics shapes from plist files into named definitions and puts their fixtures on Box2D
 * bodies. addShapesWithFile checks a file's format and scale, readFixture turns each fixture entry
 * into definitions in metres, and addFixturesToBody later creates them on a body by shape name.
 * The scale must be stored before the fixtures are read, because their coordinates are divided by
 * it. Shapes from several files gather in one map, where a later shape replaces an earlier one of
 * the same name, until reset empties it.
 */
#include "game/data/gb2_shape_cache.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "engine/content/plist_reader.h"

namespace game {

GB2ShapeCache* GB2ShapeCache::sInstance = nullptr;

namespace {

using engine::PlistValue;

// "{x,y}": two numbers that fit a float, x first.
bool parsePoint(const std::string& text, engine::Vec2& out) {
    // The shortest valid text, such as "{0,1}", has five characters.
    if (text.size() < 5 || text.front() != '{' || text.back() != '}') return false;
    const std::string inner = text.substr(1, text.size() - 2);
    // Splits at the first comma only, so "{1,2,3}" leaves "2,3" as the second part, which is
    // refused below for the text after its number.
    const std::size_t comma = inner.find(',');
    if (comma == std::string::npos) return false;
    const std::string parts[2] = {inner.substr(0, comma), inner.substr(comma + 1)};
    float values[2];
    for (int i = 0; i < 2; ++i) {
        const char* begin = parts[i].c_str();
        char* end = nullptr;
        // The function strtod sets errno on a range error but does not clear it, so an old value
        // would refuse a good number.
        errno = 0;
        const double value = std::strtod(begin, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // The number must fill its part apart from blanks around it: " 7 " passes, while "7x" and
        // an empty part do not.
        if (end == begin || *end != '\0' || errno != 0 || !std::isfinite(value)) return false;
        values[i] = static_cast<float>(value);
        if (!std::isfinite(values[i])) return false;  // beyond a float
    }
    out = {values[0], values[1]};
    return true;
}

// Keeps the low 16 bits of the integer, so both 65535 and -1 give 0xFFFF.
uint16 filterBits(const PlistValue& entry, const char* key, uint16 fallback) {
    const PlistValue* v = entry.find(key);
    return v ? static_cast<uint16>(v->asInteger(fallback)) : fallback;
}

float real(const PlistValue& entry, const char* key) {
    const PlistValue* v = entry.find(key);
    return v ? static_cast<float>(v->asReal()) : 0.0f;
}

// Box2D asserts (and so aborts the game) on a polygon it would weld to fewer points or find
// flat, and on a body of infinite mass. Shapes are refused here instead, with margins far above
// Box2D's float error for shapes of any real size (the game's are a few metres).
constexpr float kMaxShapeMetres = 100;       // from the body's origin: 3200 points at 32 a metre
constexpr double kMinCornerArea = 1e-2;      // m², for every corner's cross product and the area
constexpr double kMinVertexDistance = 1e-2;  // m, between any two vertices
constexpr float kMinRadius = 1e-2f;          // m

// Limits each coordinate by itself, not the distance: (100, 100) is accepted although it lies
// about 141 metres out.
bool withinShapeRange(b2Vec2 p) {
    return std::fabs(p.x) <= kMaxShapeMetres && std::fabs(p.y) <= kMaxShapeMetres;
}

// Checks each corner's turn, the distance between vertices and the total area. Either winding
// passes as long as all the corners turn the same way. For the square (0,0), (1,0), (1,1), (0,1)
// every cross product is 1 and the area sum is 2, halved to 1 at the end.
bool convexPolygon(const std::vector<b2Vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    double area = 0;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const b2Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        if (!withinShapeRange(a)) return false;
        // Comparing with the later points only still covers each pair once; squared distances
        // avoid a square root.
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dx = double(points[j].x) - a.x, dy = double(points[j].y) - a.y;
            if (dx * dx + dy * dy < kMinVertexDistance * kMinVertexDistance) return false;
        }
        const double cross =
            (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
        // Three vertices in a line, such as (0,0), (1,0), (2,0), give a cross product of 0 and are
        // refused here.
        if (std::fabs(cross) < kMinCornerArea) return false;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
        // Each edge adds its shoelace term, so the sum is twice the signed area; its sign depends
        // on the winding, hence the absolute value below.
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(area) / 2 >= kMinCornerArea;
}

}  // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    if (!sInstance) sInstance = new GB2ShapeCache();
    return sInstance;
}

void GB2ShapeCache::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void GB2ShapeCache::reset() {
    shapes_.clear();
}

void GB2ShapeCache::addShapesWithFile(const std::string& path) {
    if (!engine::FileAccess::shared().exists(path)) {
        engine::Log::write("Shape-file not found: %s", path.c_str());
        return;
    }
    const PlistValue root = engine::PlistReader::readFile(path);
    if (root.size() == 0) {
        engine::Log::write("plist file empty or not existing: %s", path.c_str());
        return;
    }
    const PlistValue* metadata = root.find("metadata");
    const PlistValue* format = metadata ? metadata->find("format") : nullptr;
    // A file refused up to the ratio check leaves the shapes and the ratio from earlier files
    // untouched.
    if (!format || format->asInteger() != 1) {
        engine::Log::write("Format not supported: %s", path.c_str());
        return;
    }
    const PlistValue* ratio = metadata->find("ptm_ratio");
    // A missing ratio becomes 0 and fails the check below, whose negated comparison also catches a
    // NaN.
    const double ptm = ratio ? ratio->asReal() : 0;
    // Checked as the float it becomes: a tiny ratio would divide every point by zero.
    if (!(static_cast<float>(ptm) > 0) || !std::isfinite(static_cast<float>(ptm))) {
        engine::Log::write("%s: ptm_ratio must be a positive number", path.c_str());
        return;
    }
    ptmRatio_ = static_cast<float>(ptm);
    engine::Log::debug("ptmRatio = %f", ptmRatio_);

    const PlistValue* bodies = root.find("bodies");
    if (!bodies) return;
    for (const auto& [name, entry] : bodies->entries()) {
        BodyDef body;
        const PlistValue* anchor = entry.find("anchorpoint");
        if (!anchor || !parsePoint(anchor->asString(), body.anchorPoint)) {
            // Only logged: the shape is still stored, with its anchor at the initial value, since
            // parsePoint writes its result only on success.
            engine::Log::write("%s: shape \"%s\" has no valid anchorpoint", path.c_str(),
                               name.c_str());
        }
        const PlistValue* fixtures = entry.find("fixtures");
        if (fixtures) {
            for (const PlistValue& fixture : fixtures->items()) {
                readFixture(fixture, path + ": " + name, body);
            }
        }
        // A body without usable fixtures is stored too, so its anchor can still be looked up.
        shapes_[name] = std::move(body);
    }
}

// Appends the definitions of one plist entry to the body. The filter, friction, density,
// restitution, sensor flag and callback value are read once into a base that each shape of the
// entry copies, so an entry with three valid polygons gives three fixtures with the same settings.
void GB2ShapeCache::readFixture(const PlistValue& entry, const std::string& where, BodyDef& body) {
    FixtureDef base;
    base.fixture.filter.categoryBits = filterBits(entry, "filter_categoryBits", 0x0001);
    base.fixture.filter.maskBits = filterBits(entry, "filter_maskBits", 0xFFFF);
    // A negative group survives the detour through unsigned bits: -1 becomes 0xFFFF and the cast
    // turns it back into -1.
    base.fixture.filter.groupIndex = static_cast<int16>(filterBits(entry, "filter_groupIndex", 0));
    base.fixture.friction = real(entry, "friction");
    base.fixture.density = real(entry, "density");
    base.fixture.restitution = real(entry, "restitution");
    const PlistValue* sensor = entry.find("isSensor");
    // The flag may be a plist boolean or a number, where anything but 0 means a sensor; without
    // the key the fixture is solid.
    base.fixture.isSensor =
        sensor && (sensor->isBoolean() ? sensor->asBoolean() : sensor->asInteger() != 0);
    const PlistValue* callback = entry.find("userdataCbValue");
    base.callbackData = callback ? static_cast<int>(callback->asInteger()) : 0;

    const PlistValue* type = entry.find("fixture_type");
    const std::string kind = type ? type->asString() : "";
    auto add = [&body, &base](bool polygon) {
        // Each definition has its own heap allocation because its fixture points at a shape inside
        // the same object. That address must not change when the vector grows, and the pointer
        // must be set after the copy so that it refers to the copy's shape and not to the base's.
        auto def = std::make_unique<FixtureDef>(base);
        def->fixture.shape = polygon ? static_cast<const b2Shape*>(&def->polygon) : &def->circle;
        body.fixtures.push_back(std::move(def));
        return body.fixtures.back().get();
    };
    if (kind == "POLYGON") {
        const PlistValue* polygons = entry.find("polygons");
        if (!polygons) return;
        for (const PlistValue& polygon : polygons->items()) {
            std::vector<b2Vec2> points;
            // With too many vertices the loop below stops at the first one, before parsing it.
            bool valid = polygon.size() <= b2_maxPolygonVertices;
            for (const PlistValue& vertex : polygon.items()) {
                engine::Vec2 p;
                if (!valid || !parsePoint(vertex.asString(), p)) {
                    valid = false;
                    break;
                }
                // Converts to metres before the shape check, whose limits are in metres: at a
                // ratio of 32, a coordinate of 64 becomes 2.
                points.emplace_back(p.x / ptmRatio_, p.y / ptmRatio_);
            }
            if (!valid || !convexPolygon(points)) {
                engine::Log::write(
                    "%s: a polygon is not convex with 3 to 8 vertices apart, of some size and "
                    "within 100 metres; left out",
                    where.c_str());
                // Drops this polygon alone; the others of the entry are still added.
                continue;
            }
            add(true)->polygon.Set(points.data(), static_cast<int32>(points.size()));
        }
    } else if (kind == "CIRCLE") {
        const PlistValue* circle = entry.find("circle");
        const PlistValue* radius = circle ? circle->find("radius") : nullptr;
        const PlistValue* position = circle ? circle->find("position") : nullptr;
        engine::Vec2 centre;
        // A missing radius becomes 0 and is refused by the range check. At a ratio of 32, a radius
        // of 16 gives 0.5 metres.
        const double r = radius ? radius->asReal() / ptmRatio_ : 0;
        if (!(r >= kMinRadius && r <= kMaxShapeMetres) || !position ||
            !parsePoint(position->asString(), centre) ||
            !withinShapeRange(b2Vec2(centre.x / ptmRatio_, centre.y / ptmRatio_))) {
            engine::Log::write(
                "%s: a circle needs a positive radius and a position, within 100 metres; left out",
                where.c_str());
            return;
        }
        // Added only after all the checks, so a refused circle leaves no half-filled definition in
        // the body.
        FixtureDef* def = add(false);
        def->circle.m_radius = static_cast<float>(r);
        def->circle.m_p.Set(centre.x / ptmRatio_, centre.y / ptmRatio_);
    } else {
        engine::Log::write("Unknown fixtureType in %s", where.c_str());
    }
}

// A null body or an unknown shape name does nothing, without a log entry.
void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) const {
    auto it = shapes_.find(shape);
    if (!body || it == shapes_.end()) return;
    // Box2D clones the shape when it creates a fixture, so bodies keep theirs after the cache is
    // reset or a shape is replaced.
    for (const auto& def : it->second.fixtures) body->CreateFixture(&def->fixture);
}

engine::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& shape) const {
    auto it = shapes_.find(shape);
    return it == shapes_.end() ? engine::Vec2() : it->second.anchorPoint;
}

// A result of 0 does not tell an unknown shape from one stored without fixtures.
std::size_t GB2ShapeCache::fixtureCount(const std::string& shape) const {
    auto it = shapes_.find(shape);
    return it == shapes_.end() ? 0 : it->second.fixtures.size();
}

}  // namespace game
