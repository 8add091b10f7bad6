/*
 * Checks that the shape cache turns plist shape files into Box2D fixtures, and that it logs and
 * drops what Box2D could not take. The helpers build a file from the inside out: points into a
 * polygon, geometry into a fixture, and fixtures into a document with a single shape called
 * "piece". A test then loads the file into the shared cache and looks at the fixture count, the
 * log or a body the fixtures were added to. The cache keeps its shapes between loads, so a test
 * that needs a fresh start resets it.
 */
#include "game/data/gb2_shape_cache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/log_capture.h"
#include "tests/support/temp_content.h"

namespace game {
namespace {

// The ratio and the format number are parameters so that a test can spoil the metadata while the
// shape stays the same. The anchor is off centre and has two different values, so a default or a
// swapped pair would show.
std::string shapeFile(const std::string& fixtures, const std::string& ptm = "32",
                      const std::string& format = "1") {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>bodies</key><dict><key>piece</key><dict>"
           "<key>anchorpoint</key><string>{0.25,0.75}</string>"
           "<key>fixtures</key><array>" +
           fixtures +
           "</array></dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>" +
           format + "</integer><key>ptm_ratio</key><real>" + ptm + "</real></dict></dict></plist>";
}

// The material and filter values differ from one another, so a value read into the wrong field is
// noticed. The mask 65533 has all 16 bits set except the one worth 2. The sensor flag is passed as
// raw XML because a file may give it as a boolean or as an integer.
std::string fixture(const std::string& type, const std::string& geometry,
                    const std::string& sensor = "<false/>") {
    return "<dict><key>density</key><real>2</real><key>friction</key><real>0.5</real>"
           "<key>restitution</key><real>0.25</real>"
           "<key>filter_categoryBits</key><integer>4</integer>"
           "<key>filter_maskBits</key><integer>65533</integer>"
           "<key>filter_groupIndex</key><integer>-1</integer>"
           "<key>isSensor</key>" +
           sensor + "<key>fixture_type</key><string>" + type + "</string>" + geometry + "</dict>";
}

std::string polygon(const std::string& points) {
    return "<array>" + points + "</array>";
}

// A square with sides of 64 points, listed counterclockwise. At the default ratio of 32 it is 2
// metres wide.
const std::string kSquare = polygon(
    "<string>{32,32}</string><string>{-32,32}</string><string>{-32,-32}</string>"
    "<string>{32,-32}</string>");

class ShapeCache : public ::testing::Test {
protected:
    void TearDown() override { GB2ShapeCache::destroyInstance(); }
    GB2ShapeCache& cache() { return *GB2ShapeCache::sharedGB2ShapeCache(); }

    // The world owns the body and frees it when the fixture is destroyed, so tests must not delete
    // it.
    b2Body* body() {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return world.CreateBody(&def);
    }

    testing_support::TempContent content;
    b2World world{b2Vec2(0, 0)};
};

TEST_F(ShapeCache, ReadsTheGameShapeFiles) {
    engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
    engine::LogCapture log(engine::LogCapture::kWithDebugLines);
    for (const char* name : {"bubble", "gem", "jar_gold", "jar_green", "jar_purple",
                             "jar_gold_collide", "jar_green_collide", "jar_purple_collide"}) {
        cache().addShapesWithFile(std::string("box2d/") + name + ".plist");
    }
    // Each file accounts for one ratio line. Eight lines in total therefore leave no room for a
    // complaint about a file or a fixture.
    EXPECT_EQ(log.count("ptmRatio"), 8);
    EXPECT_EQ(log.lines().size(), 8u);  // nothing refused
    ASSERT_TRUE(cache().hasShape("gem"));
    b2Body* gem = body();
    cache().addFixturesToBody(gem, "gem");
    ASSERT_NE(gem->GetFixtureList(), nullptr);
    EXPECT_EQ(gem->GetFixtureList()->GetType(), b2Shape::e_polygon);
    EXPECT_EQ(cache().anchorPointForShape("gem"), engine::Vec2(0.5f, 0.5f));
}

TEST_F(ShapeCache, FixturesKeepMaterialFilterAndScale) {
    // The ratio is 16 instead of the default 32, so a scale that ignored the file would give half
    // the expected sizes. The polygon's sensor flag is an integer 1 and the circle's is a false
    // element, which covers both spellings.
    content.write("box2d/s.plist",
                  shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + kSquare + "</array>",
                                    "<integer>1</integer>") +
                                fixture("CIRCLE",
                                        "<key>circle</key><dict><key>radius</key><real>16</real>"
                                        "<key>position</key><string>{8,-8}</string></dict>"),
                            "16"));
    cache().addShapesWithFile("box2d/s.plist");
    EXPECT_FLOAT_EQ(cache().ptmRatio(), 16);
    ASSERT_EQ(cache().fixtureCount("piece"), 2u);
    EXPECT_EQ(cache().anchorPointForShape("piece"), engine::Vec2(0.25f, 0.75f));
    b2Body* b = body();
    cache().addFixturesToBody(b, "piece");
    // Box2D lists a body's fixtures newest first.
    const b2Fixture* circle = b->GetFixtureList();
    // The circle comes second in the file, so it heads the list and the square follows it.
    const b2Fixture* square = circle->GetNext();
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->IsSensor());
    EXPECT_FALSE(circle->IsSensor());
    EXPECT_FLOAT_EQ(square->GetDensity(), 2);
    EXPECT_FLOAT_EQ(square->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(square->GetRestitution(), 0.25f);
    EXPECT_EQ(square->GetFilterData().categoryBits, 4);
    EXPECT_EQ(square->GetFilterData().maskBits, 65533);
    EXPECT_EQ(square->GetFilterData().groupIndex, -1);
    const auto* box = static_cast<const b2PolygonShape*>(square->GetShape());
    // Both right-hand corners have the same x, so the result does not depend on which of them
    // Box2D puts first.
    EXPECT_FLOAT_EQ(box->m_vertices[0].x, 2);  // 32 points at 16 points per metre
    const auto* round = static_cast<const b2CircleShape*>(circle->GetShape());
    // The radius is 16 / 16 = 1 metre, and the centre {8,-8} becomes 0.5 and -0.5 by the same
    // division.
    EXPECT_FLOAT_EQ(round->m_radius, 1);
    EXPECT_EQ(round->m_p, b2Vec2(0.5f, -0.5f));
    // Reading the file again replaces the shape rather than adding to it.
    cache().addShapesWithFile("box2d/s.plist");
    // Adding to the old shape would give four fixtures.
    EXPECT_EQ(cache().fixtureCount("piece"), 2u);
    cache().reset();
    EXPECT_FALSE(cache().hasShape("piece"));
}

TEST_F(ShapeCache, BadFilesAndBadFixturesAreLoggedAndLeftOut) {
    // Nine corners of a regular polygon with a radius of 30 points. It is convex, so only the
    // number of corners can be the reason for refusing it; Box2D takes eight by default.
    std::string ninePoints;
    for (int i = 0; i < 9; ++i) {
        const double a = i * 6.2831853 / 9;
        ninePoints += "<string>{" + std::to_string(30 * std::cos(a)) + "," +
                      std::to_string(30 * std::sin(a)) + "}</string>";
    }
    const std::string nine = polygon(ninePoints);
    // The point {10,10} lies inside the triangle of the other three, since 10 + 10 is less than
    // 40, and so it dents the outline.
    const std::string concave = polygon(
        "<string>{0,0}</string><string>{40,0}</string><string>{10,10}</string>"
        "<string>{0,40}</string>");
    // Three points on one line enclose no area.
    const std::string flat =
        polygon("<string>{0,0}</string><string>{10,0}</string><string>{20,0}</string>");
    // 1e999 is too large even for a double, so the point cannot be read as a number.
    const std::string garbled =
        polygon("<string>{0,0}</string><string>{1e999,0}</string><string>{0,10}</string>");
    // Each would make Box2D assert: a point beyond a float, points it welds together, a speck,
    // a polygon too far out, a rhombus whose short diagonal welds.
    const std::string beyondFloat =
        polygon("<string>{-90,-70}</string><string>{-1e100,-70}</string><string>{-78,70}</string>");
    // The first two points are 0.01 / 32, or about 0.0003 metres, apart. Three distinct corners
    // would remain after welding, yet the polygon is still refused as a whole.
    const std::string welded = polygon(
        "<string>{0,0}</string><string>{0.01,0}</string><string>{20,0}</string>"
        "<string>{0,20}</string>");
    // The two legs are 1 / 32 of a metre long, which leaves an area of about 0.0005 square metres.
    const std::string speck =
        polygon("<string>{0,0}</string><string>{1,0}</string><string>{0,1}</string>");
    // 1e7 points are 312500 metres, where neighbouring floats lie about 0.03 metres apart. A
    // triangle only 0.625 metres wide keeps little of its shape there.
    const std::string far =
        polygon("<string>{1e7,0}</string><string>{1e7,20}</string><string>{9999980,0}</string>");
    // The two points close together are opposite corners, 0.04 points apart, while neighbouring
    // corners are about 40 points apart. Comparing neighbours alone would miss them.
    const std::string rhombus = polygon(
        "<string>{-40,0}</string><string>{0,-0.02}</string><string>{40,0}</string>"
        "<string>{0,0.02}</string>");
    // Each case gives a file, a piece of the message it must log and the number of fixtures left.
    // The first puts a good square behind the bad polygon in the same fixture and expects 1, so
    // one bad polygon must not take the others with it.
    const struct {
        const char* name;
        std::string file;
        const char* logged;
        std::size_t fixtures;
    } cases[] = {
        {"nine vertices",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + nine + kSquare + "</array>")),
         "not convex", 1},
        {"concave",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + concave + "</array>")),
         "not convex", 0},
        {"collinear",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + flat + "</array>")),
         "not convex", 0},
        {"unreadable point",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + garbled + "</array>")),
         "not convex", 0},
        {"point beyond a float",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + beyondFloat + "</array>")),
         "not convex", 0},
        {"welded vertices",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + welded + "</array>")),
         "not convex", 0},
        {"speck", shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + speck + "</array>")),
         "not convex", 0},
        {"far out", shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + far + "</array>")),
         "not convex", 0},
        {"thin rhombus",
         shapeFile(fixture("POLYGON", "<key>polygons</key><array>" + rhombus + "</array>")),
         "not convex", 0},
        {"circle without radius", shapeFile(fixture("CIRCLE", "")), "positive radius", 0},
        {"circle of infinite mass",
         shapeFile(fixture("CIRCLE",
                           "<key>circle</key><dict><key>radius</key><real>1e300</real>"
                           "<key>position</key><string>{0,0}</string></dict>")),
         "positive radius", 0},
        {"unknown type", shapeFile(fixture("EDGE", "")), "Unknown fixtureType", 0},
        {"other format", shapeFile(fixture("POLYGON", ""), "32", "2"), "Format not supported", 0},
        {"zero ratio", shapeFile(fixture("POLYGON", ""), "0"), "ptm_ratio", 0},
        {"empty file", "", "plist file empty", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one cache and one shape name. Without the reset, the square left by the
        // first case could still be counted in a later one whose file is refused.
        cache().reset();
        content.write("box2d/bad.plist", c.file);
        // The capture is new for each case, so a message from an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        cache().addShapesWithFile("box2d/bad.plist");
        // The message may come more than once; the fixture count below is the exact check.
        EXPECT_GE(log.count(c.logged), 1);
        EXPECT_EQ(cache().fixtureCount("piece"), c.fixtures);
    }
    engine::LogCapture log;
    cache().addShapesWithFile("box2d/missing.plist");
    EXPECT_EQ(log.count("Shape-file not found"), 1);
    // An unknown shape gives nothing and does not fail.
    b2Body* b = body();
    cache().addFixturesToBody(b, "nosuch");
    EXPECT_EQ(b->GetFixtureList(), nullptr);
    // The anchor of an unknown shape is the zero vector, so a caller cannot tell it from a real
    // anchor at the origin without asking hasShape().
    EXPECT_EQ(cache().anchorPointForShape("nosuch"), engine::Vec2());
}

}  // namespace
}  // namespace game
