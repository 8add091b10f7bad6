// bubblesim render: its refusals, and its pictures checked pixel by pixel on the fixture level 1
// (two blue rows, three reds in row 2 with a blue hanging from them; see shot_lines_test.cpp).
#include <string>
#include <vector>

#include "tests/tools/bubblesim/sim_fixture.h"

#ifdef BUBBLE_HAVE_SDL

#include <SDL_image.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "engine/director/director.h"
#include "game/core/map_layer.h"
#include "tools/bubblesim/game_run.h"
#include "tools/bubblesim/level_play.h"

namespace bubblesim {
namespace {

// Channels run from 0 to 255. The default is black, which manifestColour also returns for a
// picture the manifest lacks.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

// All three channels must agree within the tolerance: 200 against 203 passes, 200 against 204 does
// not, however close the other two are.
bool near(Rgb a, Rgb b) {
    constexpr int kTolerance = 3;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

// Spells a colour out for the failure messages.
std::string text(Rgb c) {
    return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A grid bubble's colour as the picture manifest draws it: "Bubble/bubble_KEY/bubble_KEY.png".
Rgb manifestColour(const std::string& key) {
    // The macro is a string literal, so the compiler joins it with the rest of the path.
    std::ifstream file(BUBBLE_CONTENT "/pictures/bubbles.json");
    const std::string json((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    rapidjson::Document manifest;
    manifest.Parse(json.c_str());
    const std::string picture = "Bubble/bubble_" + key + "/bubble_" + key + ".png";
    Rgb colour;
    const rapidjson::Value& pictures = manifest["pictures"];
    // An ASSERT would not compile in a function that returns a value. The failure is recorded
    // here, and the next line leaves before a member that does not exist is looked up.
    EXPECT_TRUE(pictures.HasMember(picture.c_str())) << picture;
    if (!pictures.HasMember(picture.c_str())) return colour;
    // Each %2x takes two hex digits, so "#e53935" gives 229, 57, 53. Text that does not start with
    // # leaves the colour black.
    std::sscanf(pictures[picture.c_str()]["color"].GetString(), "#%2x%2x%2x", &colour.r, &colour.g,
                &colour.b);
    return colour;
}

// Reads a rendered PNG back for sampling. Whatever the file's own pixel format, it is converted to
// four bytes a pixel in the order red, green, blue, alpha. Check loaded() first: the other methods
// use the surface without a test for null.
class Picture {
public:
    explicit Picture(const std::string& file) : surface_(IMG_Load(file.c_str())) {
        if (surface_)
            surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        // The row offset uses pitch because rows may be padded. Both products are worked out as
        // ptrdiff_t, so they do not depend on the range of int. x and y are not checked against
        // the picture's size.
        const auto* pixel = static_cast<const Uint8*>(surface_->pixels) +
                            std::ptrdiff_t{y} * surface_->pitch + std::ptrdiff_t{4} * x;
        return {pixel[0], pixel[1], pixel[2]};
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

using Cell = std::pair<int, int>;

// Adds to SimRun a content folder without the tutorial and a second way to find the cells. The
// tests render through the command, then ask cellPixels where each cell should be, so the picture
// is held against the game's own geometry and not against the renderer's.
class Render : public SimRun {
protected:
    // The frames show the field itself: the first level's tutorial, which dims the screen until
    // the first shot, is left out of this content's configuration.
    Render() {
        namespace fs = std::filesystem;
        const fs::path ui = fs::path(content.path()) / "UI";
        // remove() takes away a symbolic link itself and never what it points to. On a folder that
        // still has entries it would throw, so UI has to be a link or empty at this point.
        fs::remove(ui);
        fs::create_directory(ui);
        for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_CONTENT "/UI")) {
            const fs::path name = entry.path().filename();
            // The other entries stay links to the shipped files. ui_cfg.json must not be one,
            // because writing the changed configuration through a link would overwrite the shipped
            // file.
            if (name != "ui_cfg.json") fs::create_symlink(entry.path(), ui / name);
        }
        std::ifstream file(BUBBLE_CONTENT "/UI/ui_cfg.json");
        const std::string json((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        rapidjson::Document config;
        config.Parse(json.c_str());
        EXPECT_TRUE(config.IsObject());
        // A constructor cannot use ASSERT, so the failure is recorded and the rest skipped;
        // RemoveMember needs an object.
        if (!config.IsObject()) return;
        config.RemoveMember("guid_param");
        // This out hides the fixture's stream of the same name for the rest of the constructor.
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        config.Accept(writer);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test body starts.
        std::ofstream(ui / "ui_cfg.json") << out.GetString();
    }

    // The pixel (y down) of every cell centre of level 1 in a frame, after the touches, worked
    // out the game's way on a headless run: the map layer's cell position, taken to the
    // screen and scaled to pixels.
    std::map<Cell, std::pair<int, int>> cellPixels(engine::Size frame,
                                                   const std::vector<engine::Vec2>& touches) {
        // Level and frame must be those given to the command, or the positions would belong to
        // another picture. The other options keep their defaults.
        RunOptions options;
        options.level = 1;
        options.framePixels = frame;
        // Declared before the run that uses its path, so it is destroyed after it.
        testing_support::TempFolder settings;
        GameRun run(options, settings.path());
        std::map<Cell, std::pair<int, int>> pixels;
        EXPECT_NE(run.map(), nullptr);
        // A run without a map yields an empty result. The caller's pixels.at() would then throw
        // for a cleared cell, and its count of checked bubbles would come out as 0.
        if (!run.map()) return pixels;
        std::ostringstream ignored;
        LevelPlay level(run, ignored);
        for (engine::Vec2 touch : touches) {
            // The board is settled before each shot and once more after the last, so the positions
            // below are read at rest. Without touches it is settled just once.
            level.settle();
            level.shoot(touch);
        }
        level.settle();
        const engine::Director& director = engine::Director::shared();
        const float scale = director.contentScale();
        // Four rows, 0 to 3, reach down to the hanging blue at 3,6. The number of columns depends
        // on the row.
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < game::columnsInRow(row); ++col) {
                const engine::Vec2 point =
                    run.map()->convertToWorldSpace(run.map()->getPosByRowAndCol(row, col));
                // The game measures y upwards from the bottom, the picture downwards from the top.
                // In a frame 1920 high at a scale of 1.5, a point at y 1000 lies 1500 pixels up
                // and so in pixel row 420. The casts drop fractions.
                pixels[{row, col}] = {int(point.x * scale), int(frame.height - point.y * scale)};
            }
        }
        return pixels;
    }
};

TEST_F(Render, BubblesShowInTheirManifestColoursAtTheirCellCentres) {
    struct Case {
        const char* frame;
        engine::Size size;
        std::vector<std::string> touches;
        std::vector<Cell> cleared;  // cells the touches emptied
    };
    // Each case gives its frame twice, as text for the command line and as a size for cellPixels
    // and the size checks; the two must agree.
    const Case cases[] = {
        {"720x1280", {720, 1280}, {}, {}},
        {"1080x1920", {1080, 1920}, {}, {}},
        // Straight up into the reds: they go and the blue under them falls.
        {"720x1280", {720, 1280}, {"360,900"}, {{2, 4}, {2, 5}, {2, 6}, {3, 6}}},
        {"1080x1920", {1080, 1920}, {"360,900"}, {{2, 4}, {2, 5}, {2, 6}, {3, 6}}},
        // Not tall enough for the full width: the field is centred.
        {"1200x1600", {1200, 1600}, {"360,900"}, {{2, 4}, {2, 5}, {2, 6}, {3, 6}}},
    };
    const Rgb red = manifestColour("red");
    const Rgb blue = manifestColour("blue");
    const std::string png = content.path() + "/frame.png";
    for (const Case& c : cases) {
        std::vector<std::string> args = {"render", "--level", "1", "--frame", c.frame, "-o", png};
        std::vector<engine::Vec2> touches;
        for (const std::string& touch : c.touches) {
            args.insert(args.end(), {"--touch", touch});
            // stof stops at the first character that is no part of a number, so "360,900" gives
            // 360, and the text after the comma gives 900.
            touches.emplace_back(std::stof(touch), std::stof(touch.substr(touch.find(',') + 1)));
        }
        // Four seconds after the shot its goal items have landed and its labels faded, so
        // nothing flies over the cells.
        if (!touches.empty()) args.insert(args.end(), {"--frames", "240"});
        SCOPED_TRACE(std::string(c.frame) + (touches.empty() ? "" : " after a shot"));
        ASSERT_EQ(run(args), 0) << err.str();
        const std::vector<rapidjson::Document> parsed = lines();
        ASSERT_FALSE(parsed.empty());
        // The last line printed is the end event. Its grid lists the bubbles still on the board,
        // which decide what the picture must show.
        const rapidjson::Value& end = parsed.back();
        ASSERT_STREQ(end["event"].GetString(), "end");

        const Picture picture(png);
        ASSERT_TRUE(picture.loaded()) << IMG_GetError();
        EXPECT_EQ(picture.width(), int(c.size.width));
        EXPECT_EQ(picture.height(), int(c.size.height));
        const std::map<Cell, std::pair<int, int>> pixels = cellPixels(c.size, touches);
        int checked = 0;
        for (const rapidjson::Value& bubble : end["grid"].GetArray()) {
            const Cell cell{bubble["row"].GetInt(), bubble["col"].GetInt()};
            // A bubble outside the four mapped rows is passed over, but not silently: the count
            // after the loop then falls short.
            if (!pixels.count(cell)) continue;
            const auto [x, y] = pixels.at(cell);
            const Rgb seen = picture.at(x, y);
            const Rgb wanted = manifestColour(bubble["key"].GetString());
            EXPECT_TRUE(near(seen, wanted))
                << "cell " << cell.first << "," << cell.second << " at pixel " << x << "," << y
                << ": " << text(seen) << ", not " << text(wanted);
            ++checked;
        }
        // 29 bubbles without a shot and 25 after one. The count also keeps the loop from passing
        // on an empty grid, and it leaves no room for the shot bubble, which goes with the reds.
        EXPECT_EQ(checked, 29 - int(c.cleared.size()));  // the level's 29, less those gone
        for (const Cell& cell : c.cleared) {
            const auto [x, y] = pixels.at(cell);
            const Rgb seen = picture.at(x, y);
            // The background's colour is not fixed here; it only has to be unlike both bubble
            // colours.
            EXPECT_FALSE(near(seen, red) || near(seen, blue))
                << "cleared cell " << cell.first << "," << cell.second << " still shows "
                << text(seen);
        }
    }
}

TEST_F(Render, FramesRunFromTheLastTouchOrTheStart) {
    const std::string png = content.path() + "/frame.png";
    ASSERT_EQ(run({"render", "--level", "1", "--frames", "6", "-o", png}), 0) << err.str();
    std::vector<rapidjson::Document> parsed = lines();
    ASSERT_EQ(parsed.size(), 1u) << out.str();
    // With no touch the count starts at the beginning of the run, so the total is the number asked
    // for.
    EXPECT_EQ(parsed[0]["frames"].GetInt(), 6);
    EXPECT_TRUE(Picture(png).loaded());

    // Without --frames the run ends as play's does, at rest; --frames=F goes on from there.
    ASSERT_EQ(run({"play", "--level", "1", "--touch", "360,900"}), 0) << err.str();
    // Kept as a copy, since the next run replaces what out holds.
    const std::string played = out.str();
    ASSERT_EQ(run({"render", "--level", "1", "--touch", "360,900", "-o", png}), 0) << err.str();
    // Rendering must not change the game: the same touches print the same text as play does.
    EXPECT_EQ(out.str(), played);
    const int atRest = lines().back()["frames"].GetInt();
    ASSERT_EQ(run({"render", "--level", "1", "--touch", "360,900", "--frames=1", "-o", png}), 0);
    // The frames asked for are added to the frame at which the same run came to rest, not counted
    // from the start.
    EXPECT_EQ(lines().back()["frames"].GetInt(), atRest + 1);

    // The time limit still bounds the run.
    ASSERT_EQ(run({"render", "--level", "1", "--frames", "600", "--max-seconds", "1", "-o", png}),
              0);
    // At 60 frames a second, one second allows 60 of the 600 frames. Being cut short is no error,
    // so the exit code is still 0.
    EXPECT_EQ(lines().back()["frames"].GetInt(), 60);
}

TEST_F(Render, BadArgumentsExitTwoAndAnUnwritablePictureOne) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::string png = content.path() + "/frame.png";
    // Complaints about flags shared with play must carry render's own name too, which is why the
    // prefix is added in the check below.
    const Case cases[] = {
        {{"render", "--level", "1"}, "-o FILE.png is required"},
        {{"render", "--level", "1", "-o"}, "-o needs a value"},
        {{"render", "--level", "1", "-o", ""}, "-o wants a file"},
        {{"render", "--level", "1", "-o", png, "-o", png}, "-o is given twice"},
        {{"render", "--level", "1", "-o", png, "--frames", "0"}, "--frames wants"},
        {{"render", "--level", "1", "-o", png, "--frames=1.5"}, "--frames wants"},
        {{"render", "--level", "1", "-o", png, "--frames", "9999999"}, "--frames wants"},
        {{"render", "--level", "1", "-o", png, "--frames", "2", "--frames", "3"},
         "--frames is given twice"},
        {{"render", "--level", "1", "-o", png, "--frames"}, "--frames needs a value"},
        {{"render", "--level", "1", "-o", content.path() + "/nothing/frame.png"},
         "the folder of \"" + content.path() + "/nothing/frame.png\" does not exist"},
        // Play's flags are play's.
        {{"render", "-o", png}, "--level N is required"},
        {{"render", "--level", "99", "-o", png}, "no file \"Level/Level_99.json\""},
        {{"render", "--level", "1", "--touch", "360", "-o", png}, "--touch wants X,Y"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        EXPECT_EQ(run(c.args), 2) << line;
        EXPECT_NE(err.str().find("bubblesim render: " + c.says), std::string::npos) << line << "\n"
                                                                                    << err.str();
        // A refused command prints nothing to standard output, so a reader of its lines never
        // meets half a run.
        EXPECT_EQ(out.str(), "") << line;
    }

    // The level runs, the picture cannot be written: a folder where it should go, or a disk
    // that takes no byte of it.
    for (const std::string& unwritable : {content.path(), std::string("/dev/full")}) {
        // A folder cannot be opened as a file at all, while /dev/full on Linux opens normally and
        // fails when data is written. The second therefore needs the result of the writing itself
        // to be checked.
        EXPECT_EQ(run({"render", "--level", "1", "-o", unwritable}), 1) << unwritable;
        EXPECT_NE(err.str().find("cannot write \"" + unwritable + "\""), std::string::npos)
            << err.str();
    }
}

}  // namespace
}  // namespace bubblesim

#else  // without SDL

namespace bubblesim {
namespace {

using Render = SimRun;

// The arguments are complete and valid, so the exit code 2 can come only from the build.
TEST_F(Render, WithoutSdlItSaysSoAndExitsTwo) {
    EXPECT_EQ(run({"render", "--level", "1", "-o", content.path() + "/frame.png"}), 2);
    EXPECT_NE(err.str().find("bubblesim render: this bubblesim was built without SDL2"),
              std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace bubblesim

#endif
