/*
 * Tests the reader that turns XML property lists into a tree of PlistValue. Files and strings take
 * the same route to a value: good input yields the tree and no log line, bad input an empty
 * dictionary and one line that names the fault. The tests walk the tree with find and items and
 * read leaves through typed getters, whose fallback argument shows whether a value was really
 * read.
 */
#include "engine/content/plist_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace engine {
namespace {

// A FileAccess of its own, so the shared one and its root stay as they are.
FileAccess testData() {
    FileAccess files;
    files.setContentRoot(BUBBLE_TEST_DATA);
    return files;
}

// Adds 42 characters before the value, which matters where a test cuts the result by length.
std::string wrapped(const std::string& value) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + value + "</plist>";
}

// Reading the way the shape cache does: bodies by name, fixtures in order, numbers as reals,
// points as "{x,y}" strings.
TEST(PlistReader, ReadsAPhysicsShapeFile) {
    // Captured before reading, so that a complaint from the reader can't slip past.
    LogCapture log;
    PlistValue shapes = PlistReader::readFile("plist/gem_shape.plist", testData());
    EXPECT_TRUE(log.lines().empty());

    const PlistValue* metadata = shapes.find("metadata");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->find("format")->asInteger(), 1);
    EXPECT_DOUBLE_EQ(metadata->find("ptm_ratio")->asReal(), 32.0);

    // The check in between turns missing bodies into a failed assertion instead of a crash on a
    // null pointer.
    const PlistValue* gem = shapes.find("bodies") ? shapes.find("bodies")->find("gem") : nullptr;
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->find("anchorpoint")->asString(), "{0.5,0.5}");
    const PlistValue::Array& fixtures = gem->find("fixtures")->items();
    ASSERT_EQ(fixtures.size(), 2u);

    const PlistValue& polygon = fixtures[0];
    EXPECT_EQ(polygon.find("fixture_type")->asString(), "POLYGON");
    EXPECT_DOUBLE_EQ(polygon.find("restitution")->asReal(), 0.35);
    EXPECT_EQ(polygon.find("filter_groupIndex")->asInteger(), -1);
    EXPECT_EQ(polygon.find("filter_maskBits")->asInteger(), 65535);
    // The fallback is the opposite of the expected value, so false can't come from a failed read;
    // the empty id below works the same way with "missing".
    EXPECT_FALSE(polygon.find("isSensor")->asBoolean(true));
    EXPECT_EQ(polygon.find("id")->asString("missing"), "");
    const PlistValue::Array& vertices = polygon.find("polygons")->items().at(0).items();
    ASSERT_EQ(vertices.size(), 5u);
    // Points stay text here, and splitting "{x,y}" into numbers is left to whoever uses the value.
    EXPECT_EQ(vertices[0].asString(), "{-16.5,-28}");
    EXPECT_EQ(vertices[3].asString(), "{0,30.25}");

    const PlistValue& circle = fixtures[1];
    EXPECT_EQ(circle.find("fixture_type")->asString(), "CIRCLE");
    EXPECT_TRUE(circle.find("isSensor")->asBoolean());
    EXPECT_DOUBLE_EQ(circle.find("radius")->asReal(), 12.75);
    EXPECT_EQ(circle.find("position")->asString(), "{0,4}");
}

// The game's own shape files, as their generator writes them, read without a complaint.
TEST(PlistReader, ReadsTheGamesShapeFiles) {
    FileAccess content;
    content.setContentRoot(BUBBLE_CONTENT);
    // Shapes differ from file to file, so the checks keep to what they share: at least one body
    // and format 1.
    for (const char* name : {"bubble", "gem", "jar_gold", "jar_green", "jar_purple",
                             "jar_gold_collide", "jar_green_collide", "jar_purple_collide"}) {
        LogCapture log;
        PlistValue shapes = PlistReader::readFile(std::string("box2d/") + name + ".plist", content);
        EXPECT_TRUE(log.lines().empty()) << name;
        const PlistValue* bodies = shapes.find("bodies");
        ASSERT_NE(bodies, nullptr) << name;
        EXPECT_GT(bodies->size(), 0u) << name;
        const PlistValue* metadata = shapes.find("metadata");
        ASSERT_NE(metadata, nullptr) << name;
        // A missing format counts as 0 and fails the comparison without a null pointer being
        // followed.
        EXPECT_EQ(metadata->find("format") ? metadata->find("format")->asInteger() : 0, 1) << name;
    }
}

TEST(PlistReader, ReadsEveryScalarType) {
    LogCapture log;
    PlistValue all = PlistReader::readFile("plist/scalars.plist", testData());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    // A missing key yields a marker string, so the check on it fails with a readable value and the
    // rest of the test goes on.
    auto at = [&](const std::string& key) -> const PlistValue& {
        static const PlistValue kMissing = PlistValue::ofString("<missing>");
        const PlistValue* found = all.find(key);
        return found ? *found : kMissing;
    };
    EXPECT_EQ(at("text").asString(), "Bubble & \"jar\" <3");
    EXPECT_EQ(at("cdata").asString(), "a<b>c");
    EXPECT_EQ(at("spaces").asString(), "  ");
    EXPECT_TRUE(at("empty").isString());
    // An empty string is a value in its own right and must not be taken for a missing one.
    EXPECT_EQ(at("empty").asString("x"), "");
    EXPECT_EQ(at("count").type(), PlistValue::Type::Integer);
    EXPECT_EQ(at("count").asInteger(), 42);
    EXPECT_EQ(at("negative").asInteger(), -7);
    // This is 2^53 + 1, the first whole number a double can't hold; a detour through one would
    // give 9007199254740992.
    EXPECT_EQ(at("big").asInteger(), 9007199254740993);  // not rounded through a double
    EXPECT_EQ(at("ratio").type(), PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(at("ratio").asReal(), -0.125);
    EXPECT_DOUBLE_EQ(at("exponent").asReal(), 1500.0);
    EXPECT_EQ(at("whole").asInteger(), 32);  // a real read as an integer
    EXPECT_TRUE(at("yes").asBoolean());
    EXPECT_FALSE(at("no").asBoolean(true));
    // Dates and data come back as the text in the file, neither parsed nor decoded.
    EXPECT_EQ(at("when").asString(), "2014-03-01T12:00:00Z");
    EXPECT_EQ(at("blob").asString(), "AAECAwQ=");
    EXPECT_EQ(at("twice").asInteger(), 2);  // the later entry wins

    const PlistValue::Array& list = at("list").items();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].asInteger(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_TRUE(list[2].isArray());
    EXPECT_TRUE(list[3].isDictionary());
    EXPECT_EQ(list[3].size(), 0u);
}

// Wrong types give the fallback rather than a guess.
TEST(PlistReader, ReadsOfAnotherTypeGiveTheFallback) {
    // Looks like a number, but the stored type decides and no text is parsed on reading.
    PlistValue text = PlistValue::ofString("12");
    EXPECT_EQ(text.asInteger(-1), -1);
    EXPECT_EQ(text.asBoolean(true), true);
    EXPECT_EQ(text.find("x"), nullptr);
    EXPECT_TRUE(text.items().empty());
    EXPECT_EQ(PlistValue::ofBoolean(true).asString("none"), "none");
    // Casting a double this large to an integer is undefined in C++, so the range has to be
    // checked first.
    EXPECT_EQ(PlistValue::ofReal(1e300).asInteger(-1), -1);  // beyond any integer
    // A default value is the same empty dictionary that a refused file gives.
    EXPECT_TRUE(PlistValue().isDictionary());
}

TEST(PlistReader, RootMayBeAnyValue) {
    PlistValue list = PlistReader::readString(wrapped("<array><real>0.5</real></array>"));
    ASSERT_TRUE(list.isArray());
    EXPECT_DOUBLE_EQ(list.items().at(0).asReal(), 0.5);
}

// Everything that is not a well-formed property list is refused as a whole: an empty
// dictionary and one log line naming the fault.
TEST(PlistReader, RefusesMalformedInput) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The truncated row keeps 60 characters: 42 of prologue and 18 of "<dict><key>a</key>", so
    // dict and plist stay open. With two keys, the second stands where a value is due and is
    // reported as an unknown tag. The overflowing integer, twenty nines, is beyond even 64 bits.
    const Case cases[] = {
        {"empty", "", "not XML"},
        {"truncated", wrapped("<dict><key>a</key><integer>1</integer>").substr(0, 60), "not XML"},
        {"unclosed tag", wrapped("<dict><key>a</key><string>x</dict>"), "not XML"},
        {"JSON", "{\"bodies\": {}}", "not XML"},
        {"wrong root", "<dict><key>a</key><true/></dict>", "not <plist>"},
        {"empty plist", wrapped(""), "one value"},
        {"two roots", wrapped("<dict/><dict/>"), "one value"},
        {"unknown value tag", wrapped("<dict><key>a</key><float>1</float></dict>"), "unknown tag"},
        {"unknown in array", wrapped("<array><integer>1</integer><nil/></array>"), "unknown tag"},
        {"value without key", wrapped("<dict><string>a</string></dict>"), "where a <key>"},
        {"key without value", wrapped("<dict><key>a</key></dict>"), "has no value"},
        {"two keys", wrapped("<dict><key>a</key><key>b</key><true/></dict>"), "unknown tag"},
        {"stray text", wrapped("<dict>oops<key>a</key><true/></dict>"), "stray text"},
        {"element in string", wrapped("<array><string>a<b/></string></array>"), "more than text"},
        {"bad integer", wrapped("<array><integer>12abc</integer></array>"), "bad integer"},
        {"real as integer", wrapped("<array><integer>1.5</integer></array>"), "bad integer"},
        {"integer overflow", wrapped("<array><integer>99999999999999999999</integer></array>"),
         "bad integer"},
        {"empty real", wrapped("<array><real></real></array>"), "bad real"},
        {"comma decimal", wrapped("<array><real>0,5</real></array>"), "bad real"},
        {"text in true", wrapped("<array><true>no</true></array>"), "holds text"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row, or the count of exactly one line would include earlier
        // rows.
        LogCapture log;
        // The second argument is the name the log line gives to the source.
        PlistValue value = PlistReader::readString(c.text, "case");
        EXPECT_TRUE(value.isDictionary()) << c.what;
        EXPECT_EQ(value.size(), 0u) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_EQ(log.count("plist: case refused"), 1) << c.what;
        EXPECT_EQ(log.count(c.logged), 1) << c.what << ": " << log.lines()[0];
    }
}

// Depth counts the arrays and not the value inside: nested(2) is two arrays around one true.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return wrapped(open + "<true/>" + close);
}

TEST(PlistReader, NestingIsBounded) {
    PlistValue deepest = PlistReader::readString(nested(PlistReader::kMaxDepth));
    ASSERT_TRUE(deepest.isArray());
    const PlistValue* inner = &deepest;
    // Starts at 1 because deepest is itself the first level; the loop ends on the innermost array,
    // which holds the true.
    for (int i = 1; i < PlistReader::kMaxDepth; ++i) inner = &inner->items().at(0);
    EXPECT_TRUE(inner->items().at(0).asBoolean());

    // One level too many tests the exact limit; 100000 tests that the refusal comes before deep
    // recursion could use up the stack.
    for (int depth : {PlistReader::kMaxDepth + 1, 100000}) {
        LogCapture log;
        PlistValue refused = PlistReader::readString(nested(depth), "deep");
        EXPECT_TRUE(refused.isDictionary()) << depth;
        EXPECT_EQ(log.count("nested deeper"), 1) << depth;
    }
}

TEST(PlistReader, MissingOrUnsafeFileGivesAnEmptyDictionary) {
    // One path names no file and the other steps out of the root; the caller gets the same empty
    // result and the same kind of line for both.
    for (const char* path : {"plist/none.plist", "../data/plist/gem_shape.plist"}) {
        LogCapture log;
        PlistValue value = PlistReader::readFile(path, testData());
        EXPECT_TRUE(value.isDictionary()) << path;
        EXPECT_EQ(value.size(), 0u) << path;
        EXPECT_EQ(log.count("plist: \"" + std::string(path) + "\" refused"), 1) << path;
    }
}

TEST(PlistReader, LogLinesCutLongContentShort) {
    LogCapture log;
    // The trailing x makes 5000 digits a bad integer, and the line reporting it must not carry
    // them all.
    PlistReader::readString(
        wrapped("<array><integer>" + std::string(5000, '7') + "x</integer></array>"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].size(), 200u);
}

}  // namespace
}  // namespace engine
