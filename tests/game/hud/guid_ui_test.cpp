// The tutorial overlay in a running level: pages turned by the skip button, the finger page
// waiting for the first shot, and the tutorial-ended flag on the way.

#include "game/hud/guid_ui.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/content/file_access.h"
#include "engine/events/notification_center.h"
#include "engine/ui/label_widgets.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Level 1: only the finger. Level 2: two picture pages. Level 3: a picture, then the finger.
// Level 4 has no tutorial.
constexpr const char* kTutorials = R"([
  {"level": 1, "picarray": [{"picname": "guid_finger", "fontsize": 30, "noticestr": "Shoot!"}]},
  {"level": 2, "picarray": [{"picname": "guid_pic_aim", "fontsize": 26, "noticestr": "Aim"},
                            {"picname": "guid_pic_goal", "fontsize": 32, "noticestr": "Goal"}]},
  {"level": 3, "picarray": [{"picname": "guid_pic_air", "fontsize": 28, "noticestr": "Air"},
                            {"picname": "guid_finger", "fontsize": 30, "noticestr": "Go"}]}
])";

// Runs each test on a copy of the overlay's files, with the level tutorials swapped for
// kTutorials. The helpers below follow guide without a null check, so a test has to assert it
// after startTutorial before it uses them.
class GuideScenario : public HudScenario {
protected:
    void SetUp() override {
        HudScenario::SetUp();
        GuidUi::useAsTutorial();
    }

    // Adds the layout, the finger armature and the guide pictures to what the base prepared, as
    // copies, so a test can delete one without touching the game's own content.
    void prepareContent() override {
        HudScenario::prepareContent();
        namespace fs = std::filesystem;
        const fs::path root(content.path());
        for (const char* file :
             {GuidUi::kLayoutFile, GuidUi::kFingerArmatureFile, "pictures/guide.json"}) {
            // copy_file makes no directories, so the parent has to exist first. An existing
            // directory is left alone, which matters as several of these files can share one.
            fs::create_directories((root / file).parent_path());
            // Without an overwrite option copy_file throws when the target exists, so a file
            // listed here must not already be among those the base puts in place.
            fs::copy_file(fs::path(BUBBLE_CONTENT) / file, root / file);
        }
        // The configuration is edited in place: the base has to have written it by now, and its
        // settings outside guid_param stay as they were.
        replaceTutorials(root / "UI/ui_cfg.json");
    }

    // Parses the configuration, exchanges its guid_param member for kTutorials and writes the
    // whole document back. An ASSERT here returns from this function alone, before anything is
    // written, so the file then keeps its old tutorials and the test is marked as failed.
    static void replaceTutorials(const std::filesystem::path& config) {
        std::stringstream text;
        // A missing or empty file leaves the text empty. Parsing that gives no object, so the
        // ASSERT below stops before the file is written.
        text << std::ifstream(config).rdbuf();
        rapidjson::Document document;
        document.Parse(text.str().c_str());
        ASSERT_TRUE(document.IsObject());
        // The second document draws on the first one's allocator, and the copy added below is made
        // there too, so the added member does not depend on this local.
        rapidjson::Document tutorials(&document.GetAllocator());
        tutorials.Parse(kTutorials);
        ASSERT_TRUE(tutorials.IsArray());
        // AddMember does not look for an existing name. Without the removal the file would hold
        // two guid_param members.
        document.RemoveMember("guid_param");
        document.AddMember("guid_param", rapidjson::Value(tutorials, document.GetAllocator()),
                           document.GetAllocator());
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        document.Accept(writer);
        // Opening truncates the file, and the temporary stream closes it at the end of the
        // statement, so the text is complete on disk before a level reads it.
        std::ofstream(config) << out.GetString();
    }

    // Starts the level and runs until the overlay (if any) is up and its "Add" has played.
    void startTutorial(int level) {
        start(level);
        ASSERT_TRUE(runUntilReady());
        runner.runFrames(30);
        // The cast gives null both when nothing has the tag and when the node is no GuidUi. A
        // level without a tutorial therefore leaves guide null.
        guide = dynamic_cast<GuidUi*>(hud->childByTag(GameshooterLayer::kTagGuide));
    }

    // Searches the overlay's own layout, whereas the fixture's widget() serves the HUD's.
    engine::Widget* guideWidget(const std::string& name) const {
        return guide->getLayout()->findWidget(name);
    }

    // Sends a real touch through the runner instead of calling a handler. The point is given in
    // the button's own coordinates: a button of 100 by 40 is tapped at {50, 20}, converted to the
    // world. One frame runs before the caller checks the outcome.
    void tapSkip() {
        engine::Widget* skip = guideWidget("guid_skip_pic");
        runner.tap(skip->convertToWorldSpace(
            {skip->contentSize().width / 2, skip->contentSize().height / 2}));
        runner.runFrame();
    }

    // The tutorial pictures shown now.
    std::vector<std::string> shownPictures() const {
        // The result follows the order of this list and not the order of the pages. The finger is
        // not in the list, so a finger page gives an empty result.
        std::vector<std::string> shown;
        for (const char* name : {"guid_pic_aim", "guid_pic_goal", "guid_pic_air"}) {
            if (guideWidget(name)->isVisible()) shown.push_back(name);
        }
        return shown;
    }

    // The dim is hidden on later pages but stays a child of the overlay, so it can still be looked
    // up there.
    bool dimmed() const { return guide->childByTag(GuidUi::kTagDim)->isVisible(); }
    bool tutorialEnded() const { return UserData::sharedUserData()->getIsYingdaoEnd(); }
    // Posts only the news of a shot. No bubble leaves the launcher, so tests that count the shots
    // left tap the field instead.
    void shoot() { engine::NotificationCenter::shared().post(GameshooterLayer::kShotMessage); }

    // Does not own the overlay. A test that looks at it after the HUD has let it go must hold its
    // own RefPtr, as the keep variables do.
    GuidUi* guide = nullptr;
};

// Walks level 2 through both pages and the closing phase. Page, picture, text and font size change
// with the tap, while the removal and the ended flag wait for the animation after the last page.
TEST_F(GuideScenario, PagesTurnInOrderOnTheSkipButtonAndTheOverlayGoesAfterTheLast) {
    startTutorial(2);
    ASSERT_NE(guide, nullptr);
    engine::RefPtr<GuidUi> keep(guide);
    auto* notice = guide->getLayout()->find<engine::TextLabelWidget>("guid_notice");
    EXPECT_EQ(shownPictures(), std::vector<std::string>{"guid_pic_aim"});
    EXPECT_EQ(notice->text(), "Aim");
    EXPECT_EQ(notice->fontSize(), 26);
    EXPECT_TRUE(dimmed());
    EXPECT_FALSE(tutorialEnded());

    tapSkip();
    EXPECT_EQ(guide->getPage(), 1);
    EXPECT_EQ(shownPictures(), std::vector<std::string>{"guid_pic_goal"});
    EXPECT_EQ(notice->text(), "Goal");
    EXPECT_EQ(notice->fontSize(), 32);
    EXPECT_FALSE(dimmed());  // only the first page is dimmed
    // Compares the whole list, so it also shows that no other effect was recorded up to this
    // point.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/btn.wav"});

    tapSkip();
    EXPECT_TRUE(guide->getClosing());
    EXPECT_EQ(guide->parent(), hud);  // "Remove" plays first
    EXPECT_FALSE(tutorialEnded());
    shoot();  // a shot now changes nothing: "Remove" finishes the tutorial
    EXPECT_EQ(guide->parent(), hud);
    // Twenty frames are enough for "Remove" to play out. Leaving the HUD and setting the flag both
    // belong to its end, which is why neither had happened above.
    runner.runFrames(20);
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_TRUE(tutorialEnded());
}

TEST_F(GuideScenario, TheOverlayIsReadAsTheLevelStartsAndComesUpWithoutReadingAFile) {
    // With 0 the level is built but has not run a frame yet, which leaves the gap in which the
    // files can be deleted.
    start(2, 0);
    // Capturing starts after the level was built, so the counts below cover only what is logged
    // while the overlay comes up.
    engine::LogCapture log;
    // Gone before the first frame, which ends this short level's opening: what the overlay
    // shows then must already be in memory.
    for (const char* file :
         {GuidUi::kLayoutFile, GuidUi::kFingerArmatureFile, "pictures/guide.json"}) {
        std::filesystem::remove(std::filesystem::path(content.path()) / file);
    }
    ASSERT_TRUE(runUntilReady());
    guide = dynamic_cast<GuidUi*>(hud->childByTag(GameshooterLayer::kTagGuide));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(shownPictures(), std::vector<std::string>{"guid_pic_aim"});
    // Visibility alone would not show that the picture was loaded, so its size is checked too.
    EXPECT_GT(guideWidget("guid_pic_aim")->contentSize().width, 0);
    EXPECT_EQ(log.count("no such file"), 0);
    EXPECT_EQ(log.count("layout"), 0);
    EXPECT_EQ(log.count("uid"), 0);  // the tutorial's pictures and files: Guid, guid
}

TEST_F(GuideScenario, TheSkipButtonShrinksWhilePressedAndALiftElsewhereTurnsNoPage) {
    startTutorial(2);
    ASSERT_NE(guide, nullptr);
    engine::Widget* skip = guideWidget("guid_skip_pic");
    // Read before the press, because the layout may draw the button at a scale other than 1: from
    // 0.5 the pressed scale would be 0.4.
    const float natural = skip->scale();
    const engine::Vec2 centre =
        skip->convertToWorldSpace({skip->contentSize().width / 2, skip->contentSize().height / 2});
    runner.touchDown(centre);
    runner.runFrames(5);
    EXPECT_FLOAT_EQ(skip->scale(), natural * 0.8f);
    // The finger leaves the button before it lifts, so the touch ends as no tap: the scale
    // returns, and neither a page turn nor the button sound follows.
    runner.touchMove({100, 1000});
    runner.touchUp({100, 1000});
    runner.runFrames(5);
    EXPECT_FLOAT_EQ(skip->scale(), natural);
    EXPECT_EQ(guide->getPage(), 0);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(dimmed());
}

// On a page that is not closing yet, a shot takes the overlay away without the "Remove" animation.
// No frame runs between the message and the checks, so all of it has to happen inside the post.
TEST_F(GuideScenario, AShotDuringAPicturePageEndsTheTutorialAtOnce) {
    startTutorial(2);
    ASSERT_NE(guide, nullptr);
    engine::RefPtr<GuidUi> keep(guide);
    shoot();
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_TRUE(tutorialEnded());
    EXPECT_FALSE(guide->getClosing());
    // An overlay that went on listening would react to later shots. The keep reference makes sure
    // the pointer asked about still belongs to a living object.
    EXPECT_FALSE(
        engine::NotificationCenter::shared().isObserving(guide, GameshooterLayer::kShotMessage));
}

TEST_F(GuideScenario, TheFingerPageWaitsForTheFirstShotOverAClearField) {
    // Covers both ways to the finger: level 1 opens on it, level 3 reaches it with one tap on its
    // picture page.
    struct Case {
        int level;
        int taps;  // picture pages before the finger
    } cases[] = {{1, 0}, {3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startTutorial(c.level);
        ASSERT_NE(guide, nullptr);
        engine::RefPtr<GuidUi> keep(guide);
        for (int i = 0; i < c.taps; ++i) tapSkip();
        ASSERT_NE(guide->getFinger(), nullptr);
        EXPECT_EQ(guide->getFinger()->parent(), guide);
        EXPECT_EQ(guide->getFinger()->currentMovement(), "add");
        // With the panel and the skip button hidden there is nothing left to tap on this page, so
        // a shot is its only way out.
        EXPECT_FALSE(guideWidget("guid_main_pannel_pic")->isVisible());
        EXPECT_FALSE(guideWidget("guid_skip_pic")->isVisible());
        EXPECT_FALSE(guideWidget("guid_finger_flag")->isVisible());
        EXPECT_FALSE(dimmed());

        runner.runSeconds(5);  // no time limit: only the shot ends it
        EXPECT_EQ(guide->parent(), hud);
        EXPECT_FALSE(tutorialEnded());

        // The field takes the touch through the overlay and the shot ends the tutorial.
        const int shots = hud->getLaveBubbleNum();
        runner.tap({360, 800});
        runner.runFrame();
        EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
        EXPECT_EQ(guide->parent(), nullptr);
        EXPECT_EQ(guide->getFinger(), nullptr);
        EXPECT_TRUE(tutorialEnded());
        // Takes the level down before the next round starts another one.
        game->removeFromParent();
    }
}

TEST_F(GuideScenario, ATapOnTheFieldThroughAPicturePageFiresAndEndsTheTutorial) {
    startTutorial(2);
    ASSERT_NE(guide, nullptr);
    engine::RefPtr<GuidUi> keep(guide);
    const int shots = hud->getLaveBubbleNum();
    // The touch lands away from the skip button and passes through the overlay to the launcher.
    // Unlike shoot(), this uses up a bubble.
    runner.tap({360, 1000});
    runner.runFrame();
    EXPECT_EQ(hud->getLaveBubbleNum(), shots - 1);
    EXPECT_EQ(guide->parent(), nullptr);
    EXPECT_TRUE(tutorialEnded());
}

// The ended flag lives in the shared user data and is still true from the first run, so starting
// the level again has to clear it and begin at page 0.
TEST_F(GuideScenario, ReplayingTheLevelShowsItsTutorialAgain) {
    startTutorial(3);
    ASSERT_NE(guide, nullptr);
    shoot();
    ASSERT_TRUE(tutorialEnded());
    game->removeFromParent();

    startTutorial(3);
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(tutorialEnded());
    EXPECT_EQ(guide->getPage(), 0);
    EXPECT_EQ(shownPictures(), std::vector<std::string>{"guid_pic_air"});
}

TEST_F(GuideScenario, ALevelWithoutATutorialGetsNoOverlay) {
    startTutorial(4);
    EXPECT_EQ(guide, nullptr);
    // The cast in startTutorial would also give null for a node of another type, so the tag is
    // looked up once more to show that nothing stands there.
    EXPECT_EQ(hud->childByTag(GameshooterLayer::kTagGuide), nullptr);
}

// The overlay and the HUD each log one line, and the level still becomes ready, as startTutorial
// asserts that.
TEST_F(GuideScenario, WithoutItsLayoutTheOverlayIsNotMade) {
    std::filesystem::remove(content.path() + "/" + GuidUi::kLayoutFile);
    engine::LogCapture log;
    startTutorial(2);
    EXPECT_EQ(guide, nullptr);
    EXPECT_EQ(log.count("tutorial: no layout UI/guidUi_1.json"), 1);
    EXPECT_EQ(log.count("hud: level 2 has a tutorial but no overlay to show it"), 1);
}

TEST_F(GuideScenario, APageNamingNoWidgetShowsNoPicture) {
    // No level is started here, so the current level is set by hand, to one that has a tutorial.
    UserData::sharedUserData()->curLevel = 2;
    engine::RefPtr<GuidUi> overlay(GuidUi::create());
    ASSERT_NE(overlay, nullptr);
    guide = overlay.get();
    // An unknown name must leave all three pictures hidden and must not fail on the widget it
    // cannot find.
    guide->setPicVisible("guid_pic_nothing");
    EXPECT_TRUE(shownPictures().empty());
}

// The shipped content: every tutorial page of the configuration has its picture in the layout,
// and the first level's tutorial runs to its finger without a complaint.
class ShippedGuide : public GuideScenario {
protected:
    // Leaves out the base's version on purpose: nothing is copied and guid_param is the shipped
    // one. The tests of this class read the real content directory, so they must not edit or
    // delete files.
    void prepareContent() override { engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT); }
};

TEST_F(ShippedGuide, EveryPageOfTheConfigurationHasItsWidgetInTheLayout) {
    engine::RefPtr<engine::WidgetContainer> layout(
        engine::LayoutReader::shared().load(GuidUi::kLayoutFile));
    ASSERT_NE(layout, nullptr);
    for (const char* name : {"guid_pannal_root", "guid_main_pannel", "guid_main_pannel_pic",
                             "guid_notice", "guid_skip_pic", "guid_finger_flag"}) {
        EXPECT_NE(layout->findWidget(name), nullptr) << name;
    }
    // With an empty list the loops below would pass without checking a single page.
    ASSERT_FALSE(UiConfig::getInstance()->guid_param.empty());
    for (const GUIDPARAM& tutorial : UiConfig::getInstance()->guid_param) {
        for (const GUIDITEM& item : tutorial.picarray) {
            // The finger page is shown by an armature, so it needs no picture widget of that name.
            if (item.picname == GuidUi::kFingerPage) continue;
            EXPECT_NE(layout->findWidget(item.picname), nullptr)
                << item.picname << " of level " << tutorial.level;
        }
    }
}

TEST_F(ShippedGuide, EveryNoticeFitsInsideItsPanel) {
    engine::RefPtr<engine::WidgetContainer> layout(
        engine::LayoutReader::shared().load(GuidUi::kLayoutFile));
    ASSERT_NE(layout, nullptr);
    auto* notice = layout->find<engine::TextLabelWidget>("guid_notice");
    const engine::Widget* panel = layout->findWidget("guid_main_pannel_pic");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(panel, nullptr);
    // The notice's position is relative to its parent. It can be compared with the panel's width
    // only while the panel is that parent.
    ASSERT_EQ(notice->parent(), panel);
    const float panelWidth = panel->contentSize().width;
    for (const GUIDPARAM& tutorial : UiConfig::getInstance()->guid_param) {
        for (const GUIDITEM& item : tutorial.picarray) {
            SCOPED_TRACE(item.noticestr);
            notice->setText(item.noticestr);
            notice->setFontSize(static_cast<float>(item.fontsize));
            // The content size is unscaled, so it is multiplied by the scale, and the position is
            // taken as the middle of the text. A text 400 wide at scale 0.5 reaches 100 to each
            // side: at x 150 it spans 50 to 250 and fits a panel 300 wide.
            const float half = notice->contentSize().width * notice->scaleX() / 2;
            EXPECT_GE(notice->position().x - half, 0) << "level " << tutorial.level;
            EXPECT_LE(notice->position().x + half, panelWidth) << "level " << tutorial.level;
        }
    }
}

TEST_F(ShippedGuide, TheFirstLevelsTutorialRunsToItsFingerWithoutAComplaint) {
    engine::LogCapture log;
    startTutorial(1);
    ASSERT_NE(guide, nullptr);
    engine::RefPtr<GuidUi> keep(guide);
    const std::size_t pages = UiConfig::getInstance()->getGuidPicArray(1).picarray.size();
    // Starts at 1 because the first page needs no tap: three pages allow at most two taps, so the
    // last page is never skipped. The loop stops early once the finger is up.
    for (std::size_t i = 1; i < pages && !guide->getFinger(); ++i) tapSkip();
    ASSERT_NE(guide->getFinger(), nullptr);
    runner.runSeconds(2);
    shoot();
    EXPECT_EQ(guide->parent(), nullptr);
    for (const std::string& line : log.lines()) {
        // Only lines on these topics count as complaints; other log output is allowed.
        for (const char* topic : {"tutorial:", "pictures:", "layout", "armature"}) {
            if (line.find(topic) != std::string::npos) ADD_FAILURE() << line;
        }
    }
}

}  // namespace
}  // namespace game
