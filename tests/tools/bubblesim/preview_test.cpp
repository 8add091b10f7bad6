// bubblesim preview: the picture's cells in their colours, a finding circled on its cell, the
// size of a level's rows, and its refusals.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/temp_content.h"
#include "tools/bubblesim/canvas.h"
#include "tools/bubblesim/dispatcher.h"
#include "tools/bubblesim/level_preview.h"
#ifdef BUBBLE_HAVE_SDL
#include <SDL_image.h>
#endif

namespace bubblesim {
namespace {

// Row 0: six reds, five blues; a blue at 1,0, a red hanging from nothing at 3,4 and a star under
// the blue.
const char* const kLevel =
    R"({"bubble": [{"key": "red", "x": 0, "y": 0}, {"key": "red", "x": 0, "y": 1},
    {"key": "red", "x": 0, "y": 2}, {"key": "red", "x": 0, "y": 3}, {"key": "red", "x": 0, "y": 4},
    {"key": "red", "x": 0, "y": 5}, {"key": "blue", "x": 0, "y": 6}, {"key": "blue", "x": 0, "y": 7},
    {"key": "blue", "x": 0, "y": 8}, {"key": "blue", "x": 0, "y": 9}, {"key": "blue", "x": 0, "y": 10},
    {"key": "blue", "x": 1, "y": 0}, {"key": "red", "x": 3, "y": 4}],
    "tile": [{"key": "star", "x": 1, "y": 0}], "sub": [], "ObjChance": [{"Key": "red"}],
    "Star": {"star1": 1, "star2": 2, "star3": 3}, "LevelType": {"Type": 0, "Number": 1, "Key": "star"},
    "BallNumber": 10})";

// Gives each test a content root with the real CSV tables and a single level, so what a run finds
// or refuses depends only on kLevel. Pictures go to a folder of their own, outside the content
// that the command reads.
class Preview : public ::testing::Test {
protected:
    Preview() {
        namespace fs = std::filesystem;
        // Only the CSV folder is linked here. A test that needs more of the shipped content links
        // it itself, or passes BUBBLE_CONTENT as the root.
        fs::create_directory_symlink(fs::path(BUBBLE_CONTENT) / "CSV",
                                     fs::path(content.path()) / "CSV");
        content.write("Level/Level_1.json", kLevel);
    }

    // Takes only what follows "preview" on the command line and returns the exit code. The list is
    // passed by value because the leading arguments are inserted into it, and both streams are
    // emptied first so that a check reads the text of the latest run alone.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", content.path(), "preview"});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }

    testing_support::TempContent content;
    testing_support::TempFolder pictures;
    std::ostringstream out, err;
};

#ifdef BUBBLE_HAVE_SDL

// Reads a written picture back as pixels and owns the surface. Check loaded() before any other
// call, since the others follow the pointer without a test.
class Picture {
public:
    explicit Picture(const std::string& file) : surface_(IMG_Load(file.c_str())) {
        // Whatever format the file loads as, it is converted to four bytes a pixel in the order
        // red, green, blue, alpha, which at() relies on. The conversion runs while surface_ still
        // holds the loaded picture, and reset frees that one afterwards. A failed conversion
        // leaves null, so loaded() is false then too.
        if (surface_) {
            surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
    }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The point is cut down to whole pixels, so 10.9 reads column 10. It must lie inside the
    // picture.
    Rgb at(double x, double y) const {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width times four.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
        return Rgb{p[0], p[1], p[2]};
    }

private:
    // A surface has to go back through SDL_FreeSurface; the default deleter would call delete on
    // it.
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

TEST_F(Preview, DrawsEachCellInItsColourAndCirclesTheFinding) {
    // The second pass overwrites the first picture. Running both scales shows that the positions
    // follow the scale and are not right at one size by chance.
    for (double scale : {0.5, 1.0}) {
        SCOPED_TRACE(scale);
        const std::string file = pictures.path() + "/level.png";
        ASSERT_EQ(run({"--level", "1", "-o", file, "--scale", std::to_string(scale)}), 0)
            << err.str();
        // The one error is the red at 3,4, the same bubble whose circle is looked for below.
        EXPECT_NE(out.str().find("\"errors\":1"), std::string::npos) << out.str();
        const Picture picture(file);
        ASSERT_TRUE(picture.loaded()) << IMG_GetError();
        // The layout must get the scale given on the command line, or every point sampled below
        // would miss its cell.
        PreviewLayout layout;
        layout.scale = scale;
        const Rgb red{0xe5, 0x39, 0x35}, blue{0x1e, 0x88, 0xe5}, mark{0xff, 0x17, 0x44};
        const auto cell = [&](int row, int col) {
            return picture.at(layout.cellX(row, col), layout.cellY(row));
        };
        EXPECT_EQ(cell(0, 0), red);
        EXPECT_EQ(cell(0, 5), red);
        EXPECT_EQ(cell(0, 6), blue);
        EXPECT_EQ(cell(0, 10), blue);
        EXPECT_EQ(cell(1, 0), blue);
        EXPECT_EQ(cell(3, 4), red);
        // Cell 1,5 holds no bubble, so a picture that filled the whole row would fail here.
        const Rgb empty = cell(1, 5);
        EXPECT_FALSE(empty == red || empty == blue);
        // The floating red is circled just outside its disc.
        EXPECT_EQ(picture.at(layout.cellX(3, 4) + layout.radius() * 1.05, layout.cellY(3)), mark);
        // The blue at 1,0 hangs from row 0 and has no finding, so the same spot beside its disc
        // must not show the mark's colour.
        EXPECT_FALSE(picture.at(layout.cellX(1, 0) + layout.radius() * 1.05, layout.cellY(1)) ==
                     mark);
        // Every row down to the last bubble, and no more than one row below it.
        EXPECT_GT(picture.height(), layout.cellY(3) + layout.radius());
        EXPECT_LT(picture.height(), layout.cellY(4));
        // The field is 720 points wide: 360 pixels at scale 0.5 and 720 at 1.0, with the margin
        // added.
        EXPECT_EQ(picture.width(), layout.marginWidth() + static_cast<int>(720 * scale));
    }
}

TEST_F(Preview, WithTheColorBlindFlagEachColourWearsItsMark) {
    namespace fs = std::filesystem;
    // These folders are not part of the fixture's content, so they are linked for this test alone.
    for (const char* folder : {"Bubble", "pictures"}) {
        fs::create_directory_symlink(fs::path(BUBBLE_CONTENT) / folder,
                                     fs::path(content.path()) / folder);
    }
    const std::string file = pictures.path() + "/marked.png";
    ASSERT_EQ(run({"--level", "1", "-o", file, "--color-blind", "on"}), 0) << err.str();
    // Exit code 0 is not enough here: a run that succeeds but prints a complaint fails too.
    EXPECT_EQ(err.str(), "");
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded()) << IMG_GetError();
    // No --scale was passed, so the layout's default scale has to be the command's default as
    // well.
    const PreviewLayout layout;
    const Rgb white{0xff, 0xff, 0xff}, red{0xe5, 0x39, 0x35}, blue{0x1e, 0x88, 0xe5};
    // One column from each half of row 0: columns 0 to 5 are red, 6 to 10 blue.
    for (auto [col, colour] : {std::pair{0, red}, std::pair{6, blue}}) {
        SCOPED_TRACE(col);
        // The mark's white in the middle, the colour at the disc's edge.
        EXPECT_EQ(picture.at(layout.cellX(0, col), layout.cellY(0)), white);
        EXPECT_EQ(picture.at(layout.cellX(0, col) + layout.radius() * 0.8, layout.cellY(0)),
                  colour);
    }
}

// Shipped level 29 holds every special kind: lightning carries its letter where a yellow bubble
// has none, air is hollow where a cyan bubble is full, and the header holds five lines.
TEST_F(Preview, SpecialKindsAreToldApart) {
    const std::string file = pictures.path() + "/all.png";
    // Calls the command directly because run() would point it at the fixture's content, which has
    // no level 29.
    ASSERT_EQ(RunBubblesim({"--content", BUBBLE_CONTENT, "preview", "--level", "29", "-o", file},
                           out, err),
              0)
        << err.str();
    const Picture picture(file);
    ASSERT_TRUE(picture.loaded()) << IMG_GetError();
    PreviewLayout layout;
    EXPECT_EQ(layout.bandHeight(), kPreviewHeaderLines * layout.lineHeight());
    // Counts the dark pixels in a square of 21 by 21 around the cell's centre, 441 in all. The
    // background counts as dark, its channels adding up to 27 + 31 + 42 = 100, so a count of 0
    // also means that the disc fills the whole square.
    const auto darkPixels = [&](int row, int col) {
        int dark = 0;
        for (int dy = -10; dy <= 10; ++dy) {
            for (int dx = -10; dx <= 10; ++dx) {
                const Rgb p = picture.at(layout.cellX(row, col) + dx, layout.cellY(row) + dy);
                dark += p.r + p.g + p.b < 150;
            }
        }
        return dark;
    };
    EXPECT_GT(darkPixels(6, 0), 20);  // lightning, lettered
    EXPECT_EQ(darkPixels(0, 7), 0);   // a yellow bubble
    const Rgb background{0x1b, 0x1f, 0x2a};
    // Air, hollow beside its letter.
    EXPECT_EQ(picture.at(layout.cellX(7, 1) + layout.radius() * 0.5, layout.cellY(7)), background);
}

#endif

// Stays outside the SDL block because it never reads the picture back: the size comes from the
// JSON line the command prints.
TEST_F(Preview, ATallLevelIsOnePictureOfAllItsRows) {
    // The shipped level of 200 rows at a tenth of a pixel per point.
    const std::string file = pictures.path() + "/deep.png";
    out.str("");
    ASSERT_EQ(RunBubblesim({"--content", BUBBLE_CONTENT, "preview", "--level", "28", "-o", file,
                            "--scale", "0.1"},
                           out, err),
              0)
        << err.str();
    PreviewLayout layout;
    layout.scale = 0.1;
    rapidjson::Document line;
    line.Parse(out.str().c_str());
    ASSERT_TRUE(line.IsObject()) << out.str();
    // The picture widens to show the band's text whole.
    EXPECT_GE(line["size"][0].GetInt(), layout.marginWidth() + 72);
    // Rows count from 0, so the last of 200 is row 199. The height must take in its whole disc but
    // end before the centre of a row 200.
    EXPECT_GT(line["size"][1].GetInt(), layout.cellY(199) + layout.radius());
    EXPECT_LT(line["size"][1].GetInt(), layout.cellY(200));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

TEST_F(Preview, RefusesBadArguments) {
    const std::string file = pictures.path() + "/level.png";
    // In order: no level, no output file, a scale of zero, a scale too large, a folder that does
    // not exist, an option given twice, and a value that --color-blind does not take.
    const std::vector<std::vector<std::string>> refused = {
        {"-o", file},
        {"--level", "1"},
        {"--level", "1", "-o", file, "--scale", "0"},
        {"--level", "1", "-o", file, "--scale", "5"},
        {"--level", "1", "-o", pictures.path() + "/no/such/folder.png"},
        {"--level", "1", "-o", file, "--level", "1"},
        {"--level", "1", "-o", file, "--color-blind", "yes"},
    };
    for (const std::vector<std::string>& args : refused) {
        EXPECT_EQ(run(args), 2) << args.size();
    }
    // The arguments are well formed but the content has no such level, which gives exit code 1 and
    // not the 2 of a bad command line.
    EXPECT_EQ(run({"--level", "2", "-o", file}), 1) << "no level 2";
}

}  // namespace
}  // namespace bubblesim
