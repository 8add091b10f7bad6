#include "engine/backend/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_frame_fixture.h"
#include "engine/scene/labels.h"
#include "engine/scene/layer.h"
#include "engine/scene/picture_node.h"
#include "engine/ui/partial_picture.h"
#include "support/log_capture.h"

namespace engine {
namespace {

// The same colour as the "#e53935" of bubble/red.png in the manifest; kGreen likewise matches the
// "#00c800" of ui/bar.png and kBlue the "#0000ff" of ui/button.png. Changing one side alone breaks
// the tests that compare them.
constexpr Color4 kRed{229, 57, 53, 255};
constexpr Color4 kGreen{0, 200, 0, 255};
constexpr Color4 kBlue{0, 0, 255, 255};
constexpr Color4 kWhite{255, 255, 255, 255};

// These pictures have no PNG written for them, so they are drawn from their entry. The sheet
// ui/drawn_digits.png is fully transparent on purpose: whatever shows in its place must be the
// characters.
const char* const kManifest = R"({"pictures": {
    "bubble/red.png": {"size": [65, 65], "shape": "circle", "color": "#e53935"},
    "ui/white.png": {"size": [100, 100], "color": "#ffffff"},
    "ui/drawn_digits.png": {"size": [300, 30], "color": "#00000000"},
    "ui/bar.png": {"size": [200, 40], "color": "#00c800"},
    "ui/button.png": {"size": [220, 90], "shape": "roundrect", "color": "#0000ff", "text": "Play"}
}})";

class SdlRendererTest : public SdlFrameTest {
protected:
    // The base comes first because it empties the shared picture cache and makes the frame. The
    // manifest and the PNG must both be in the content folder before a test creates its first
    // picture.
    void SetUp() override {
        SdlFrameTest::SetUp();
        writeManifest(kManifest);
        // 40 x 40, a quadrant of each colour: red top-left, green top-right, blue bottom-left,
        // white bottom-right.
        ASSERT_TRUE(writePng(contentFile("ui/quarters.png"), 40, 40,
                             {{{0, 0, 20, 20}, kRed},
                              {{20, 0, 20, 20}, kGreen},
                              {{0, 20, 20, 20}, kBlue},
                              {{20, 20, 20, 20}, kWhite}}));
    }

    // Returns the node with its own type, so a test can create, place and keep it in one line and
    // still call setters such as setFraction or setRotation on it.
    template <class T>
    T* add(T* node, Vec2 position) {
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
};

TEST_F(SdlRendererTest, ColourLayerFillsTheWholeFrame) {
    scene->addChild(ColorLayer::create({20, 140, 60, 255}));
    runner.runFrame();
    SdlRenderer& r = offscreen->renderer();
    // The four outermost corner pixels and the middle: 719 and 1279 are the last column and row of
    // the 720 x 1280 frame, so a layer one pixel short on a side is noticed.
    for (auto [x, y] : {std::pair{0, 0}, {719, 0}, {0, 1279}, {719, 1279}, {360, 640}}) {
        EXPECT_TRUE(near(r.pixelAt(x, y), {20, 140, 60, 255})) << x << ", " << y;
    }
}

// The picture is 65 points across. The point 28 right and 28 up is within the square, which
// reaches 32.5 each way, but about 39.6 from the centre, so a round shape leaves it clear and a
// square one would not.
TEST_F(SdlRendererTest, CirclePictureHasItsColourInsideItsRadiusOnly) {
    add(PictureNode::create("bubble/red.png"), {200, 300});
    runner.runFrame();
    EXPECT_TRUE(near(at({200, 300}), kRed));
    EXPECT_TRUE(near(at({200 + 30, 300}), kRed));  // inside the radius of 32.5
    EXPECT_TRUE(near(at({200, 300 - 30}), kRed));
    EXPECT_TRUE(near(at({200 + 36, 300}), kBackground));  // past it
    // The corner of the bounding square stays clear: a circle, not a square.
    EXPECT_TRUE(near(at({200 + 28, 300 + 28}), kBackground));
}

TEST_F(SdlRendererTest, RotationTurnsARectClockwiseAboutItsAnchor) {
    // 200 wide, 100 high, anchored at its bottom-left corner at (300, 600).
    struct Case {
        float degrees;
        Vec2 covered;
        Vec2 clear;
    };
    // At 45 degrees the long side runs down-right. The point (400, 520) is 100 right and 80 below
    // the anchor, which is about 127 along the long side and 14 across it, so it is covered. The
    // point (450, 650) is about 71 along but 141 across, past the height of 100.
    const Case cases[] = {
        {0, {450, 650}, {350, 450}},
        {90, {350, 450}, {450, 650}},   // the long side now points down
        {180, {150, 550}, {450, 650}},  // and now to the left
        {-90, {250, 750}, {350, 450}},  // counter-clockwise: up
        {45, {400, 520}, {450, 650}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Without this the rectangle of the case before would still be drawn: (450, 650) is
        // covered at 0 degrees and has to be clear at 90.
        scene->removeAllChildren();
        ColorLayer* rect = add(ColorLayer::create(kWhite, {200, 100}), {300, 600});
        rect->setRotation(c.degrees);
        runner.runFrame();
        EXPECT_TRUE(near(at(c.covered), kWhite));
        EXPECT_TRUE(near(at(c.clear), kBackground));
    }
}

TEST_F(SdlRendererTest, PngPicturesKeepTheirPixelsTurnedAndMirroredWithTheNode) {
    // Points 10 up-left, up-right, down-left and down-right of the picture's centre.
    const Vec2 centre{360, 640};
    // Each point is the middle of one 20-point quadrant, so quarter turns and mirroring move whole
    // colours onto it and no edge comes near.
    const Vec2 upLeft{350, 650}, upRight{370, 650}, downLeft{350, 630}, downRight{370, 630};
    struct Case {
        const char* name;
        float degrees;
        float scaleY;
        Color4 upLeft, upRight, downLeft, downRight;
    };
    // The last case fixes the order of the two steps: mirror first, then turn. Upside down gives
    // blue, white over red, green; a clockwise quarter turn of that gives red, blue over green,
    // white. Turning first would put white at the top left.
    const Case cases[] = {
        {"as it is", 0, 1, kRed, kGreen, kBlue, kWhite},
        {"quarter turn clockwise", 90, 1, kBlue, kRed, kWhite, kGreen},
        {"half turn", 180, 1, kWhite, kBlue, kGreen, kRed},
        {"quarter turn back", -90, 1, kGreen, kWhite, kRed, kBlue},
        {"upside down", 0, -1, kBlue, kWhite, kRed, kGreen},
        {"upside down, quarter turn", 90, -1, kRed, kBlue, kGreen, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        PictureNode* picture = add(PictureNode::create("ui/quarters.png"), centre);
        // A picture that was not found would otherwise fail below as four wrong colours, which
        // hides the cause.
        ASSERT_TRUE(picture->hasPicture());
        picture->setRotation(c.degrees);
        picture->setScaleY(c.scaleY);
        runner.runFrame();
        EXPECT_TRUE(near(at(upLeft), c.upLeft));
        EXPECT_TRUE(near(at(upRight), c.upRight));
        EXPECT_TRUE(near(at(downLeft), c.downLeft));
        EXPECT_TRUE(near(at(downRight), c.downRight));
        // 25 points from the centre is outside the half width of 20, which is the same after any
        // of these quarter turns.
        EXPECT_TRUE(near(at({centre.x + 25, centre.y}), kBackground));
    }
}

TEST_F(SdlRendererTest, GlyphSheetsDrawTheSourcePartOfTheirPicture) {
    // Three glyphs of 10 x 10: '0' red, '1' green, '2' blue.
    ASSERT_TRUE(
        writePng(contentFile("ui/digits.png"), 30, 10,
                 {{{0, 0, 10, 10}, kRed}, {{10, 0, 10, 10}, kGreen}, {{20, 0, 10, 10}, kBlue}}));
    // The characters are in another order than on the sheet, so drawing the sheet whole would
    // fail. '2' is two places after the first character '0', so its part starts at x = 20, the
    // blue one. The glyph centres land at x = 90, 100 and 110.
    add(DigitLabel::create("201", "ui/digits.png", 10, 10, '0'), {100, 100});
    runner.runFrame();
    // The label is 30 wide, centred on x = 100.
    EXPECT_TRUE(near(at({90, 100}), kBlue));
    EXPECT_TRUE(near(at({100, 100}), kRed));
    EXPECT_TRUE(near(at({110, 100}), kGreen));
}

TEST_F(SdlRendererTest, OpacityAndColourModulateWhatIsDrawn) {
    struct Case {
        const char* name;
        // A function rather than a node, so that each node is made in its own turn of the loop,
        // just before it goes into the emptied scene.
        std::function<Node*()> make;
        Color4 expected;
    };
    // The background is black, so a channel ends up as colour x tint / 255 x opacity / 255. White
    // at 128 gives 128, and a blue tint at opacity 128 leaves (0, 0, 128).
    const Case cases[] = {
        {"half-opaque layer",
         [] {
             return ColorLayer::create({255, 255, 255, 128}, {100, 100});
         },
         {128, 128, 128, 255}},
        {"drawn picture under a half-opaque parent",
         [] {
             Node* parent = Node::create();
             // The opacity is set on the parent alone; the child has to take it over for the
             // expected grey to appear.
             parent->setOpacity(128);
             PictureNode* white = PictureNode::create("ui/white.png");
             white->setPosition(50, 50);
             parent->addChild(white);
             return parent;
         },
         {128, 128, 128, 255}},
        {"tinted drawn picture",
         [] {
             PictureNode* white = PictureNode::create("ui/white.png");
             white->setPosition(50, 50);
             white->setColor({255, 0, 0});
             return white;
         },
         {255, 0, 0, 255}},
        {"tinted half-opaque PNG",
         [] {
             PictureNode* png = PictureNode::create("ui/quarters.png");
             png->setPosition(60, 60);  // its white quarter over (50, 50)
             png->setColor({0, 0, 255});
             png->setOpacity(128);
             return png;
         },
         {0, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        scene->addChild(c.make());
        runner.runFrame();
        // EXPECT_TRUE would report just "false", so the colour found is added to the message;
        // PrintToString writes it with the fixture's PrintTo.
        EXPECT_TRUE(near(at({50, 50}), c.expected)) << ::testing::PrintToString(at({50, 50}));
    }
}

TEST_F(SdlRendererTest, PartialPictureShowsOnlyItsLeftPart) {
    PartialPicture* bar = add(PartialPicture::create("ui/bar.png"), {360, 640});
    // Half of 200 points puts the cut at x = 360. The samples lie 5 points either side of it and 5
    // points inside each end of the full bar.
    bar->setFraction(0.5f);
    runner.runFrame();
    // The bar spans x 260 to 460; half of it is drawn.
    EXPECT_TRUE(near(at({265, 640}), kGreen));
    EXPECT_TRUE(near(at({355, 640}), kGreen));
    EXPECT_TRUE(near(at({365, 640}), kBackground));
    EXPECT_TRUE(near(at({455, 640}), kBackground));
}

TEST_F(SdlRendererTest, PartialPictureShowsOnlyItsTopPartWhereItStands) {
    // The quarters picture, scaled 4 times (160 x 160 around (360, 640)), shown down to a
    // quarter of its height: its red and green top, no blue or white.
    PartialPicture* strip = add(PartialPicture::create("ui/quarters.png"), {360, 640});
    strip->setScale(4);
    strip->setTopFraction(0.25f);
    runner.runFrame();
    EXPECT_TRUE(near(at({300, 710}), kRed));  // 40 down from the top edge at 720
    EXPECT_TRUE(near(at({420, 710}), kGreen));
    EXPECT_TRUE(near(at({300, 670}), kBackground));  // 50 down: past the strip
    EXPECT_TRUE(near(at({300, 600}), kBackground));  // where blue would be
}

TEST_F(SdlRendererTest, AClippingNodeShowsItsSubtreeOnlyInsideItsBounds) {
    // A 200 x 200 box at (100, 100) that clips, holding a 400 x 400 white layer from its corner
    // and, in a 100 x 100 clipping box at its own (150, 150), the quarters picture scaled 4
    // times, centred on the inner box's corner.
    Node* outer = add(Node::create(), {100, 100});
    outer->setContentSize({200, 200});
    outer->setClipsToBounds(true);
    outer->addChild(ColorLayer::create(kWhite, {400, 400}));
    Node* inner = Node::create();
    inner->setContentSize({100, 100});
    inner->setPosition(150, 150);
    inner->setClipsToBounds(true);
    outer->addChild(inner);
    PictureNode* picture = PictureNode::create("ui/quarters.png");
    picture->setScale(4);
    picture->setPosition(0, 0);
    inner->addChild(picture);
    ColorLayer* after = add(ColorLayer::create(kGreen, {50, 50}), {500, 500});
    runner.runFrame();
    EXPECT_TRUE(near(at({150, 150}), kWhite));
    EXPECT_TRUE(near(at({310, 150}), kBackground));  // right of the box
    EXPECT_TRUE(near(at({150, 310}), kBackground));  // above it
    // The picture spans 170 to 330 on each axis; only its part inside both boxes (250 to 300)
    // shows, of its green top-right quarter.
    EXPECT_TRUE(near(at({270, 270}), kGreen));
    EXPECT_TRUE(near(at({240, 240}), kWhite));       // the blue quarter, left of the inner box
    EXPECT_TRUE(near(at({270, 230}), kWhite));       // the white one, below it
    EXPECT_TRUE(near(at({320, 320}), kBackground));  // the green one, beyond the outer box
    // What is drawn after the boxes is not clipped.
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(near(at({520, 520}), kGreen));
}

TEST_F(SdlRendererTest, RoundRectLookHasRoundCornersAndItsText) {
    add(PictureNode::create("ui/button.png"), {360, 640});
    runner.runFrame();
    // 220 x 90 around (360, 640): corners at x 250 / 470, y 595 / 685.
    EXPECT_TRUE(near(at({251, 684}), kBackground));
    EXPECT_TRUE(near(at({469, 596}), kBackground));
    EXPECT_TRUE(near(at({260, 640}), kBlue));
    // "Play" in white somewhere in the middle.
    int light = 0;
    // The button's own blue has no red in it, so a red channel above 200 can be counted as text.
    for (int x = 300; x <= 420; ++x) {
        for (int y = 620; y <= 660; ++y) light += at({float(x), float(y)}).r > 200;
    }
    EXPECT_GT(light, 20);
}

// Pixels in a rectangle of design points that differ from the background.
int inkIn(SdlFrameTest& test, const Rect& area, const std::function<Color4(Vec2)>& pixel) {
    int ink = 0;
    // Steps one point at a time and leaves out the far edge, so an area 10 high gives 10 rows. The
    // reader is passed in because at() is protected and this is a free function.
    for (float x = area.minX(); x < area.maxX(); x += 1) {
        for (float y = area.minY(); y < area.maxY(); y += 1)
            ink += !near(pixel({x, y}), kBackground);
    }
    return ink;
}

TEST_F(SdlRendererTest, TextDrawsInsideItsBoxWithTheFontOrAsBoxesWithout) {
    // The pass with the font has to come first, since the other one changes the renderer's font
    // file and nothing sets it back.
    for (bool withFont : {true, false}) {
        SCOPED_TRACE(withFont ? "DejaVu Sans" : "no font");
        // Made anew in each pass, so the count at the end belongs to that pass alone.
        LogCapture log;
        if (withFont) {
            ASSERT_FALSE(SdlTextCache::findDefaultFont().empty()) << "fonts-dejavu-core missing";
        } else {
            offscreen->renderer().setFontFile(contentFile("no-such-font.ttf"));
        }
        scene->removeAllChildren();
        TextLabel* label = add(TextLabel::create("Score 120", "Arial", 40), {360, 640});
        // Two frames are drawn while one message is expected, so a missing font must not be logged
        // again with each frame.
        runner.runFrames(2);
        Rect box = label->boundingBox();
        auto pixel = [this](Vec2 p) { return at(p); };
        EXPECT_GT(inkIn(*this, box, pixel), 100);
        // Nothing outside the box: a band of 10 points above and below it.
        EXPECT_EQ(inkIn(*this, Rect(box.minX(), box.maxY() + 1, box.size.width, 10), pixel), 0);
        // Both bands keep one point away from the box, so a box edge that falls between two pixels
        // does not count as ink outside.
        EXPECT_EQ(inkIn(*this, Rect(box.minX(), box.minY() - 11, box.size.width, 10), pixel), 0);
        EXPECT_EQ(log.count("no font"), withFont ? 0 : 1);
    }
}

TEST_F(SdlRendererTest, TextInLinesDrawsEachLineInItsShareOfTheBox) {
    TextLabel* label = add(TextLabel::create("Score\n120 points", "Arial", 40), {360, 640});
    runner.runFrames(2);
    const Rect box = label->boundingBox();
    // Each line takes 48 points at font size 40, so two lines make 96.
    EXPECT_FLOAT_EQ(box.size.height, 2 * 48);
    auto pixel = [this](Vec2 p) { return at(p); };
    const float half = box.size.height / 2;
    // y is up, so the first line of the text is in the half that starts at minY + half.
    EXPECT_GT(inkIn(*this, Rect(box.minX(), box.minY() + half, box.size.width, half), pixel), 100);
    EXPECT_GT(inkIn(*this, Rect(box.minX(), box.minY(), box.size.width, half), pixel), 100);
    // The short first line is centred: nothing in the top half's left and right fifths.
    const float fifth = box.size.width / 5;
    EXPECT_EQ(inkIn(*this, Rect(box.minX(), box.minY() + half, fifth, half), pixel), 0);
    EXPECT_EQ(inkIn(*this, Rect(box.maxX() - fifth, box.minY() + half, fifth, half), pixel), 0);
}

TEST_F(SdlRendererTest, GlyphSheetsWithoutArtWriteTheirCharacters) {
    DigitLabel* label =
        add(DigitLabel::create("90", "ui/drawn_digits.png", 30, 30, '0'), {360, 640});
    runner.runFrame();
    auto pixel = [this](Vec2 p) { return at(p); };
    const Rect box = label->boundingBox();
    // Ink in each glyph's box, none beside the label.
    EXPECT_GT(inkIn(*this, Rect(box.minX(), box.minY(), 30, 30), pixel), 20);
    // Glyphs are 30 wide, so the second character starts 30 points after the label's left edge.
    EXPECT_GT(inkIn(*this, Rect(box.minX() + 30, box.minY(), 30, 30), pixel), 20);
    EXPECT_EQ(inkIn(*this, Rect(box.maxX() + 1, box.minY(), 20, 30), pixel), 0);
}

TEST_F(SdlRendererTest, FixedWidthFrameOf1080By1920ScalesByOneAndAHalf) {
    // Replaces the 720 x 1280 surface of SetUp. References to the earlier renderer would be left
    // dangling, so the one below is taken after this call.
    useFrame(1080, 1920);
    ASSERT_FLOAT_EQ(Director::shared().contentScale(), 1.5f);
    add(ColorLayer::create(kWhite, {100, 100}), {0, 0});
    add(PictureNode::create("ui/quarters.png"), {360, 640});
    runner.runFrame();
    SdlRenderer& r = offscreen->renderer();
    // The 100-point square is 150 pixels, in the bottom-left corner.
    EXPECT_TRUE(near(r.pixelAt(148, 1920 - 148), kWhite));
    // The samples are 2 pixels either side of the edge at 150. Rows count from the top here, hence
    // 1920 minus the height above the bottom.
    EXPECT_TRUE(near(r.pixelAt(152, 1920 - 148), kBackground));
    EXPECT_TRUE(near(r.pixelAt(148, 1920 - 152), kBackground));
    // The 40-pixel PNG covers 60 pixels around (540, 960).
    EXPECT_TRUE(near(r.pixelAt(540 - 25, 960 - 25), kRed));
    EXPECT_TRUE(near(r.pixelAt(540 + 25, 960 + 25), kWhite));
    EXPECT_TRUE(near(r.pixelAt(540 + 35, 960), kBackground));
}

TEST_F(SdlRendererTest, SavedFrameReadsBackAsTheSamePixels) {
    // Centred on (20, 20), the 40-point picture fills the bottom-left corner of the frame, which
    // is the last 40 rows of the file.
    add(PictureNode::create("ui/quarters.png"), {20, 20});
    runner.runFrame();
    std::string file = contentFile("frame.png");
    ASSERT_TRUE(offscreen->renderer().saveFrame(file));
    SDL_Surface* saved = IMG_Load(file.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 720);
    EXPECT_EQ(saved->h, 1280);
    auto pixel = [&](int x, int y) {
        Uint8 r, g, b, a;
        // The loaded file may have another pixel layout, so it is converted to four bytes a pixel
        // first. The pitch is in bytes, and dividing by 4 makes it a row length in Uint32 steps.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
        Uint32 value = static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
        SDL_GetRGBA(value, rgba->format, &r, &g, &b, &a);
        SDL_FreeSurface(rgba);
        return Color4{r, g, b, a};
    };
    EXPECT_TRUE(near(pixel(5, 1279 - 35), kRed));
    EXPECT_TRUE(near(pixel(35, 1279 - 5), kWhite));
    EXPECT_TRUE(near(pixel(100, 100), kBackground));
    SDL_FreeSurface(saved);

    LogCapture log;
    // saveFrame does not make folders: with the parent missing it returns false and logs once.
    EXPECT_FALSE(offscreen->renderer().saveFrame(contentFile("no/such/folder/frame.png")));
    EXPECT_EQ(log.count("cannot save the frame"), 1);
}

// The header string is built with its length because it contains zero bytes; a plain C string
// would end at the first of them.
TEST_F(SdlRendererTest, UnreadablePngIsDrawnAsItsLookAndLoggedOnce) {
    // A PNG header that the picture cache accepts, with nothing behind it.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x20\x08\x06\0\0\0\0\0\0\0",
                       33);
    content.write("ui/broken.png", header);
    LogCapture log;
    add(PictureNode::create("ui/broken.png"), {100, 100});
    // Three frames with one message expected: the failed read must not be reported anew for each
    // frame.
    runner.runFrames(3);
    EXPECT_EQ(log.count("cannot read the picture"), 1);
    // No manifest entry: the default grey look over 32 x 32.
    EXPECT_TRUE(near(at({100, 100}), {200, 200, 200, 255}));
}

}  // namespace
}  // namespace engine
