#include "engine/content/picture_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/file_access.h"
#include "engine/scene/picture_node.h"
#include "support/log_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Big-endian, as PNG stores its numbers: 300 becomes 00 00 01 2C. The casts keep the low byte of
// each shift and are needed because braces forbid narrowing.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The start of a PNG: signature and IHDR chunk, all the cache reads (the CRC is not checked).
std::string pngHeader(uint32_t width, uint32_t height, const char* chunk = "IHDR") {
    // The explicit lengths 8 and 5 keep the zero bytes that would otherwise end the literals. 13
    // is the length of the chunk's data: two sizes of 4 bytes and the 5 bytes after them.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(width) + be32(height) +
           std::string("\x08\x06\0\0\0", 5) + be32(0);
}

// A content root of its own in a temporary folder, with the manifest fixture and PNGs written
// here; the shared file access and picture cache are pointed at it and restored afterwards.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run side by side out of each other's folders.
        root = fs::path(::testing::TempDir()) /
               ("pictures_" + std::to_string(getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed may have left a folder of the same name.
        fs::remove_all(root);
        fs::create_directories(root / "ui");
        // Copied rather than used in place, because a test overwrites the manifest.
        fs::copy_file(fs::path(BUBBLE_TEST_DATA) / "pictures/pictures.json",
                      root / "pictures.json");
        write("ui/photo.png", pngHeader(37, 21));
        write("ui/with_file.png", pngHeader(300, 2));
        write("ui/not_png.png", "GIF89a, not a PNG at all....");
        // 18 bytes are the signature (8), the chunk's length and name (4 + 4) and just half of the
        // width.
        write("ui/short.png", pngHeader(9, 9).substr(0, 18));
        write("ui/not_ihdr.png", pngHeader(9, 9, "IDAT"));

        // Has to come before the setters below, or TearDown would put back the test's own folder.
        savedRoot = files().contentRoot();
        savedSearchPaths = files().searchPaths();
        files().setContentRoot(root.string());
        files().setSearchPaths({});
        // Forgets pictures and the manifest read under the former root.
        cache().removeAll();
    }
    void TearDown() override {
        // Nothing cached from the temporary folder may reach a later test, whose paths can be the
        // same.
        cache().removeAll();
        files().setContentRoot(savedRoot);
        files().setSearchPaths(savedSearchPaths);
        fs::remove_all(root);
    }

    static FileAccess& files() { return FileAccess::shared(); }
    static PictureCache& cache() { return PictureCache::shared(); }
    // The folder must exist already, as a stream creates the file but not its directories.
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(root / path, std::ios::binary) << bytes;
    }

    fs::path root;
    std::string savedRoot;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(PictureCacheTest, SizeFromThePngHeaderElseFromTheManifest) {
    struct Case {
        const char* path;
        bool found;
        Size size;
        bool hasFile;
        PictureShape shape;
        Color4 color;
        const char* text;
    };
    const Color4 grey{200, 200, 200, 255};
    const Case cases[] = {
        {"ui/photo.png", true, {37, 21}, true, PictureShape::Rect, grey, ""},
        // A PNG wins over the manifest's size; the look still comes from the entry.
        {"ui/with_file.png", true, {300, 2}, true, PictureShape::Circle, grey, "B"},
        // Files that are no PNG fall back to the manifest, or to nothing.
        {"ui/not_png.png", true, {5, 6}, false, PictureShape::Rect, grey, ""},
        {"ui/short.png", true, {7, 8}, false, PictureShape::Rect, grey, ""},
        {"ui/not_ihdr.png", false, {}, false, PictureShape::Rect, grey, ""},
        {"ui/btn_play.png",
         true,
         {120, 48},
         false,
         PictureShape::RoundRect,
         {0x33, 0x66, 0xcc, 0x80},
         "Play"},
        {"ui/bubble.png", true, {65, 65}, false, PictureShape::Circle, {255, 0, 0, 255}, ""},
        {"ui/plain.png", true, {10.5f, 20}, false, PictureShape::Rect, grey, ""},
        // Bad entries: skipped without a size; other faults keep the default.
        {"ui/no_size.png", false, {}, false, PictureShape::Rect, grey, ""},
        {"ui/negative.png", false, {}, false, PictureShape::Rect, grey, ""},
        {"ui/signed_colour.png", true, {2, 2}, false, PictureShape::Rect, grey, ""},
        {"ui/star.png", true, {3, 3}, false, PictureShape::Rect, grey, ""},
        {"ui/triangle.png", true, {20, 10}, false, PictureShape::Polygon, grey, ""},
        // A polygon needs three corners inside its picture, or it is a rect.
        {"ui/two_points.png", true, {4, 4}, false, PictureShape::Rect, grey, ""},
        {"ui/outside.png", true, {4, 4}, false, PictureShape::Rect, grey, ""},
        {"ui/nowhere.png", false, {}, false, PictureShape::Rect, grey, ""},
    };
    for (const Case& c : cases) {
        std::optional<PictureInfo> info = cache().find(c.path);
        ASSERT_EQ(info.has_value(), c.found) << c.path;
        if (!info) continue;
        EXPECT_EQ(info->size, c.size) << c.path;
        EXPECT_EQ(info->hasFile, c.hasFile) << c.path;
        EXPECT_EQ(info->file, c.hasFile ? (root / c.path).string() : "") << c.path;
        EXPECT_EQ(info->shape, c.shape) << c.path;
        EXPECT_TRUE(info->color == c.color) << c.path;
        EXPECT_EQ(info->text, c.text) << c.path;
    }
    EXPECT_EQ(cache().find("ui/triangle.png")->points,
              (std::vector<Vec2>{{0.5f, 0}, {1, 1}, {0, 1}}));
}

TEST_F(PictureCacheTest, ManifestFaultsAreLoggedWhenItIsRead) {
    LogCapture log;
    cache().find("ui/plain.png");
    EXPECT_EQ(log.count("\"ui/no_size.png\" has no size"), 1);
    EXPECT_EQ(log.count("\"ui/negative.png\" has no size"), 1);
    EXPECT_EQ(log.count("\"ui/signed_colour.png\" has a bad colour"), 1);
    EXPECT_EQ(log.count("\"ui/star.png\" has an unknown shape"), 1);
    EXPECT_EQ(log.count("\"ui/two_points.png\" needs \"points\""), 1);
    EXPECT_EQ(log.count("\"ui/outside.png\" needs \"points\""), 1);
    EXPECT_EQ(log.lines().size(), 6u);
}

TEST_F(PictureCacheTest, BrokenManifestMeansNoDrawnPictures) {
    // An array where an object belongs, text cut short, and a million open brackets, which a
    // parser without a depth limit could answer by running out of stack.
    for (const std::string& manifest :
         {std::string("{\"pictures\": [1, 2]}"), std::string("{\"pictures\": {"),
          std::string(1000000, '[')}) {
        write("pictures.json", manifest);
        // SetUp wrote the good manifest, and without this a copy already read could hide the new
        // one.
        cache().removeAll();
        LogCapture log;
        EXPECT_FALSE(cache().find("ui/plain.png").has_value());
        EXPECT_EQ(log.count("pictures.json is malformed"), 1);
        EXPECT_EQ(cache().find("ui/photo.png")->size, Size(37, 21));  // files still count
    }
}

TEST_F(PictureCacheTest, ManifestFilesInThePicturesFolderAddToTheMainOneInNameOrder) {
    fs::create_directories(root / "pictures");
    // Written before a_jars.json, yet its size for hud/a.png must win: the names decide, not the
    // order of creation.
    write("pictures/b_hud.json", "{\"pictures\": {\"hud/a.png\": {\"size\": [5, 6]}}}");
    write("pictures/a_jars.json",
          "{\"pictures\": {\"hud/a.png\": {\"size\": [1, 1]}, \"jar.png\": {\"size\": [8, 9]}}}");
    // A broken file costs its own entries alone; the other manifests still count.
    write("pictures/broken.json", "{");
    // Valid JSON inside, but the file name does not end in .json, so txt.png stays unknown.
    write("pictures/notes.txt", "{\"pictures\": {\"txt.png\": {\"size\": [1, 1]}}}");
    cache().removeAll();
    LogCapture log;
    EXPECT_EQ(cache().find("hud/a.png")->size, Size(5, 6));  // b_hud comes after a_jars
    EXPECT_EQ(cache().find("jar.png")->size, Size(8, 9));
    EXPECT_TRUE(cache().find("ui/plain.png").has_value());  // the main manifest still counts
    EXPECT_FALSE(cache().find("txt.png").has_value());
    EXPECT_EQ(log.count("pictures/broken.json is malformed"), 1);
}

TEST_F(PictureCacheTest, MissingPictureIsLoggedOnceUntilRemoveAll) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cache().find("ui/nowhere.png").has_value());
        EXPECT_FALSE(cache().find("../outside.png").has_value());
    }
    // The new node starts with one reference, held by the test and given back by release. Its
    // look-up goes through the same cache, so it must not add a second "no picture" line.
    PictureNode* node = new PictureNode("ui/nowhere.png");
    EXPECT_FALSE(node->hasPicture());
    node->release();
    EXPECT_EQ(log.count("no picture \"ui/nowhere.png\""), 1);
    EXPECT_EQ(log.count("no picture \"../outside.png\""), 1);
    EXPECT_EQ(log.count("\"../outside.png\" refused"), 1);

    // No path is a node without a picture on purpose: nothing to complain about.
    const std::size_t before = log.lines().size();
    PictureNode* area = new PictureNode("");
    EXPECT_FALSE(area->hasPicture());
    area->release();
    EXPECT_EQ(log.lines().size(), before);

    // The miss is remembered like a hit, so the PNG written next would go unseen without this.
    cache().removeAll();  // the content may have changed: look again
    write("ui/nowhere.png", pngHeader(4, 4));
    EXPECT_EQ(cache().find("ui/nowhere.png")->size, Size(4, 4));
}

// A picture in use by a node stays cached (its file is not read again); the others go.
TEST_F(PictureCacheTest, RemoveUnusedKeepsPicturesInUse) {
    PictureNode* shown = new PictureNode("ui/photo.png");
    PictureNode* twice = new PictureNode("ui/photo.png");
    cache().find("ui/with_file.png");
    cache().find("ui/bubble.png");
    // Two nodes and two plain look-ups make three entries, as both nodes share the one for
    // photo.png.
    EXPECT_EQ(cache().cachedCount(), 3u);

    cache().removeUnused();
    EXPECT_EQ(cache().cachedCount(), 1u);
    // With the files gone, a remembered answer and a fresh one differ: photo.png can still come
    // from the cache, while with_file.png drops from the PNG's 300 by 2 to the manifest's 1 by 1.
    fs::remove(root / "ui/photo.png");
    fs::remove(root / "ui/with_file.png");
    EXPECT_EQ(cache().find("ui/photo.png")->size, Size(37, 21));    // kept
    EXPECT_EQ(cache().find("ui/with_file.png")->size, Size(1, 1));  // read anew: manifest only

    shown->release();
    cache().removeUnused();
    EXPECT_TRUE(cache().find("ui/photo.png").has_value());  // the second node still shows it
    // The last node showing photo.png moves on, so its entry may go, and with neither file nor
    // manifest entry the picture can't be found again.
    twice->setPicture("ui/bubble.png");
    cache().removeUnused();
    cache().removeUnused();
    EXPECT_FALSE(cache().find("ui/photo.png").has_value());
    EXPECT_EQ(cache().find("ui/bubble.png")->size, Size(65, 65));
    twice->release();
}

}  // namespace
}  // namespace engine
