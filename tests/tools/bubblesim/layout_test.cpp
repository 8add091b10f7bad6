// bubblesim layout on the engine's test layout (tests/data/ui): where its widgets end up with and
// without animations, on a tall and a wide frame, the background and the shade in the picture,
// and its refusals.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "support/temp_content.h"
#include "tools/bubblesim/dispatcher.h"

#ifdef BUBBLE_HAVE_SDL
#include <SDL_image.h>

#include <memory>
#endif

namespace bubblesim {
namespace {

class LayoutCommand : public ::testing::Test {
protected:
    // Takes the arguments by value because the content root and the command name are put in front
    // of them; a test passes only what follows "layout".
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--content", BUBBLE_TEST_DATA "/ui", "layout"});
        out.str("");
        err.str("");
        return RunBubblesim(args, out, err);
    }
    // The same path for each call within a test, so a later run replaces the picture of the one
    // before.
    std::string png() const { return folder.path() + "/layout.png"; }

    testing_support::TempFolder folder;
    std::ostringstream out, err;
};

#ifdef BUBBLE_HAVE_SDL

// In layout points with y up, in the order the readout's "box" array has them: left, bottom,
// width, height.
struct Box {
    double left = 0, bottom = 0, width = 0, height = 0;
    bool shown = false;
};

// The named widget's entry in the printed readout.
Box boxOf(const std::string& json, const std::string& name) {
    rapidjson::Document readout;
    readout.Parse(json.c_str());
    EXPECT_TRUE(readout.IsObject()) << json;
    // Looking up a member of something that is not an object would trip rapidjson's own assertion,
    // so the failure is recorded and an empty box returned.
    if (!readout.IsObject()) return {};
    for (const rapidjson::Value& widget : readout["widgets"].GetArray()) {
        if (widget["name"].GetString() != name) continue;
        const auto& box = widget["box"].GetArray();
        return {box[0].GetDouble(), box[1].GetDouble(), box[2].GetDouble(), box[3].GetDouble(),
                widget["shown"].GetBool()};
    }
    // The empty box has shown false, which would satisfy a test that expects a hidden widget; the
    // failure added here keeps a misspelt name from passing.
    ADD_FAILURE() << "no widget " << name << " in " << json;
    return {};
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The pixel at (x, y), y down, of a PNG.
Rgb pixelOf(const std::string& file, int x, int y) {
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> loaded(IMG_Load(file.c_str()));
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return {};
    // Whatever format the PNG loads as, RGBA32 puts the bytes in the order red, green, blue, alpha
    // on any machine, which the indexing below relies on.
    std::unique_ptr<SDL_Surface, Free> surface(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // The pitch is the length of a row in bytes and may include padding, so it is used instead of
    // four times the width. With a pitch of 1440, pixel (357, 2) starts at 2 * 1440 + 4 * 357 =
    // 4308.
    const auto* pixel = static_cast<const Uint8*>(surface->pixels) +
                        std::ptrdiff_t{y} * surface->pitch + std::ptrdiff_t{4} * x;
    return {pixel[0], pixel[1], pixel[2]};
}

TEST_F(LayoutCommand, WidgetsEndWhereTheAnimationsLeaveThem) {
    // The star sits at (50, 50) of its panel at y 1050; "star" moves it to x 300 and turns it.
    ASSERT_EQ(run({"UI/Test_UI.json", "-o", png()}), 0) << err.str();
    // Positions are compared by the middle of the box: the panel's 1050 plus the star's 50 gives
    // the height of 1100.
    Box still = boxOf(out.str(), "main_star1");
    EXPECT_DOUBLE_EQ(still.left + still.width / 2, 50);
    EXPECT_DOUBLE_EQ(still.bottom + still.height / 2, 1100);
    EXPECT_TRUE(still.shown);
    EXPECT_FALSE(boxOf(out.str(), "btn_hidden").shown);  // inside a hidden panel
    EXPECT_TRUE(boxOf(out.str(), "btn_back").shown);

    // Hidden as a screen hides it: with what it holds.
    ASSERT_EQ(run({"UI/Test_UI.json", "--hide", "stack", "--hide=btn_play", "-o", png()}), 0)
        << err.str();
    // Both hide flags of the one run took effect, the spaced form and the one with an equals sign.
    // btn_back was not named; it went with the stack that holds it.
    EXPECT_FALSE(boxOf(out.str(), "btn_back").shown);
    EXPECT_FALSE(boxOf(out.str(), "btn_play").shown);

    ASSERT_EQ(run({"UI/Test_UI.json", "--play", "Add", "--play=star", "-o", png()}), 0)
        << err.str();
    // Two animations in one run both reach their end. The star's centre goes from x 50 to 300 and
    // keeps its height of 1100.
    Box moved = boxOf(out.str(), "main_star1");
    EXPECT_DOUBLE_EQ(moved.left + moved.width / 2, 300);
    EXPECT_DOUBLE_EQ(moved.bottom + moved.height / 2, 1100);
    Box stack = boxOf(out.str(), "stack");  // "Add" grew it from nothing to its full size
    EXPECT_DOUBLE_EQ(stack.width, 720);
    EXPECT_DOUBLE_EQ(stack.height, 200);
}

TEST_F(LayoutCommand, AWideFrameShowsMoreWidthAndCentringUsesIt) {
    // 768 x 1024 shows the full 1280 points of height, so 960 of width.
    struct Case {
        std::vector<std::string> flags;
        double playCentreX;
    };
    // The wide frame shows 1280 * 768 / 1024 = 960 points across. Without --centre the button
    // stays at 360, the middle of a width of 720; with it the button moves by half of the extra
    // width, (960 - 720) / 2 = 120, to 480.
    for (const Case& c : {Case{{}, 360}, Case{{"--frame", "768x1024"}, 360},
                          Case{{"--frame", "768x1024", "--centre"}, 480}}) {
        std::vector<std::string> args = {"UI/Test_UI.json", "-o", png()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        ASSERT_EQ(run(args), 0) << err.str();
        Box play = boxOf(out.str(), "btn_play");
        EXPECT_DOUBLE_EQ(play.left + play.width / 2, c.playCentreX) << out.str();
        EXPECT_DOUBLE_EQ(play.bottom + play.height / 2, 1000);
    }
    // The streams still hold the last run of the loop, so the case that comes last must be one
    // with the wide frame.
    rapidjson::Document readout;
    readout.Parse(out.str().c_str());
    EXPECT_EQ(readout["visible"][0].GetDouble(), 960);
    EXPECT_EQ(readout["visible"][1].GetDouble(), 1280);
}

TEST_F(LayoutCommand, TheBackgroundFillsTheScreenUnderTheShade) {
    // The picture of no look of its own is the manifest's default grey, 200 200 200; nothing of
    // the layout covers the top left corner.
    struct Case {
        const char* shade;
        int grey;
    };
    // The shade is black laid over the picture with an opacity from 0 to 255. At 128 the grey
    // becomes 200 * (255 - 128) / 255, about 99.6; the tolerance of 2 below takes up the rounding.
    for (const Case& c : {Case{"0", 200}, Case{"255", 0}, Case{"128", 100}}) {
        ASSERT_EQ(run({"UI/Test_UI.json", "--background", "ui/row.png", "--shade", c.shade, "-o",
                       png(), "--frame", "360x640"}),
                  0)
            << err.str();
        // Two pixels in from either side of a picture 360 wide, whose last column is 359, so a
        // background that stops short of one side is noticed.
        for (auto [x, y] : {std::pair{2, 2}, std::pair{357, 2}}) {
            Rgb seen = pixelOf(png(), x, y);
            EXPECT_NEAR(seen.r, c.grey, 2) << "shade " << c.shade << " at " << x << "," << y;
            EXPECT_NEAR(seen.g, c.grey, 2);
            EXPECT_NEAR(seen.b, c.grey, 2);
        }
    }
}

TEST_F(LayoutCommand, RefusesWhatItCannotDo) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 2 covers the arguments, including animation and widget names the layout does not
    // have; status 1 means a file could not be read or written. PNG and FOLDER are placeholders
    // that the loop below replaces.
    const Case cases[] = {
        {{"-o", "x.png"}, 2, "a layout FILE is required"},
        {{"UI/Test_UI.json"}, 2, "-o FILE.png is required"},
        {{"UI/Test_UI.json", "UI/Test_UI.json", "-o", "x.png"}, 2, "one layout file at a time"},
        {{"UI/Test_UI.json", "-o", "x.png", "--frame", "0x10"}, 2, "--frame wants WxH"},
        {{"UI/Test_UI.json", "-o", "x.png", "--shade", "256"}, 2, "--shade wants an opacity"},
        {{"UI/Test_UI.json", "-o", "x.png", "--centre", "--centre"}, 2, "--centre is given twice"},
        {{"UI/Test_UI.json", "-o", "x.png", "--zoom", "2"}, 2, "unknown argument \"--zoom\""},
        {{"UI/Test_UI.json", "-o", "/no/such/folder/x.png"},
         2,
         "the folder of \"/no/such/folder/x.png\" does not exist"},
        {{"UI/Test_UI.json", "-o", "PNG", "--play", "Add", "--play", "Bounce"},
         2,
         "\"UI/Test_UI.json\" has no animation \"Bounce\""},
        {{"UI/Test_UI.json", "-o", "PNG", "--hide", "nobody"},
         2,
         "\"UI/Test_UI.json\" has no widget \"nobody\""},
        {{"UI/Nothing.json", "-o", "PNG"}, 1, "cannot read the layout \"UI/Nothing.json\""},
        {{"UI/Test_UI.json", "-o", "FOLDER"}, 1, "cannot write"},
    };
    // A copy, since the placeholders are replaced in place and the table is const.
    for (Case c : cases) {
        std::string line;
        for (std::string& arg : c.args) {
            if (arg == "PNG") arg = png();
            // The path exists but is a folder, so it gets past the check for a missing folder and
            // fails at the writing.
            if (arg == "FOLDER") arg = folder.path();
            line += arg + " ";
        }
        EXPECT_EQ(run(c.args), c.status) << line;
        EXPECT_NE(err.str().find("bubblesim layout: " + c.says), std::string::npos) << line << "\n"
                                                                                    << err.str();
        EXPECT_EQ(out.str(), "") << line;
    }
}

#else  // without SDL

// The arguments are ones that succeed in a build with SDL, so the refusal can come only from the
// build.
TEST_F(LayoutCommand, WithoutSdlItSaysSoAndExitsTwo) {
    EXPECT_EQ(run({"UI/Test_UI.json", "-o", png()}), 2);
    EXPECT_NE(err.str().find("bubblesim layout: this bubblesim was built without SDL2"),
              std::string::npos)
        << err.str();
}

#endif

}  // namespace
}  // namespace bubblesim
