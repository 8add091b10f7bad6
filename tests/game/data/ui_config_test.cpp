/*
 * Feeds small JSON texts to the shared UiConfig and checks what its fields and lookups give back:
 * starting values, conversion of numbers and flags, what a second read replaces, and what a lookup
 * without a match returns. InitUiConfig fills the one instance in place, and the fixture destroys
 * it after each test. Counting level files depends on the files present and needs no configuration
 * to be read first.
 */
#include "game/data/ui_config.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_content.h"

namespace game {
namespace {

class UiConfigRead : public ::testing::Test {
protected:
    void TearDown() override { UiConfig::destroyInstance(); }
    // Overwrites the file and reads it into the existing instance, so repeated calls show what a
    // later read leaves of an earlier one. The returned reference is to that same instance, so
    // values of a first read must be checked before the second.
    UiConfig& read(const std::string& json) {
        content.write("UI/ui_cfg.json", json);
        UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json");
        return *UiConfig::getInstance();
    }
    testing_support::TempContent content;
};

TEST_F(UiConfigRead, InitialValuesWithoutAFile) {
    UiConfig& config = *UiConfig::getInstance();
    config.InitUiConfig("UI/ui_cfg.json");
    EXPECT_FALSE(config.debug);
    EXPECT_EQ(config.initgold, 0);
    EXPECT_EQ(config.add3bubblenum, 3);
    EXPECT_EQ(config.maxConfigLevel, -1);
    EXPECT_TRUE(config.shop.empty());
    EXPECT_EQ(config.getScrollViewBg(1), "");
    EXPECT_EQ(config.getScrollMenuPic(1), "");
    EXPECT_TRUE(config.getGuidPicArray(1).picarray.empty());
}

TEST_F(UiConfigRead, TopLevelOtherThanAnObjectIsIgnored) {
    // In turn: an array around the object, an object without its closing brace, a bare number and
    // an empty text. Both 500s must stay out of initgold.
    for (const char* text : {R"([{"initgold": 500}])", R"({"initgold": 500)", "42", ""}) {
        UiConfig& config = read(text);
        EXPECT_EQ(config.initgold, 0) << text;
        EXPECT_TRUE(config.initskill.empty()) << text;
    }
}

TEST_F(UiConfigRead, OnlyTheLiteralTrueSetsAFlag) {
    EXPECT_FALSE(read(R"({"debug": "yes"})").debug);
    EXPECT_FALSE(read(R"({"debug": 1})").debug);
    EXPECT_TRUE(read(R"({"debug": true})").debug);
    // The read just before set the flag, so this also shows that a missing key puts it back to
    // false.
    EXPECT_FALSE(read(R"({})").debug);
}

TEST_F(UiConfigRead, SkillOffersTruncateQuantitiesAndKeepThree) {
    UiConfig& config = read(R"({"skillitems": [
        {"skillth": 0, "param": [
            {"beishustr": "x2", "beishunumber": 2.9, "goldstr": "90", "goldnumber": 90,
             "picpath": "Skill/bomb.png", "scal": 0.5},
            {"beishunumber": -1.5}, {"beishunumber": 3}, {"beishunumber": 4}]},
        {"skillth": 1, "param": [{"beishunumber": 1e12}]}]})");
    ASSERT_EQ(config.skillitems.size(), 2u);
    const SKILLITEMS& bomb = config.skillitems[0];
    // Fractions are cut toward zero: 2.9 gives 2, and -1.5 below gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(bomb.param[0].beishunumber, 2);
    EXPECT_EQ(bomb.param[0].beishustr, "x2");
    EXPECT_EQ(bomb.param[0].goldnumber, 90);
    EXPECT_EQ(bomb.param[0].picpath, "Skill/bomb.png");
    EXPECT_FLOAT_EQ(bomb.param[0].scal, 0.5f);
    EXPECT_EQ(bomb.param[1].beishunumber, -1);
    EXPECT_EQ(bomb.param[2].beishunumber, 3);  // the fourth offer has no room
    // 1e12 does not fit an int and stops at the largest one instead of wrapping.
    EXPECT_EQ(config.skillitems[1].param[0].beishunumber, 2147483647);
    // The second skill lists one offer; the places left over read as zero.
    EXPECT_EQ(config.skillitems[1].param[1].beishunumber, 0);
}

TEST_F(UiConfigRead, SecondReadReplacesListsAndAdd3StaysThree) {
    read(R"({"shop": [{"goldnumber": 1}, {"goldnumber": 2}], "mainadd5": {"goldnumber": 60,
             "addbubblenum": 9}, "initgold": 7})");
    UiConfig& config = read(R"({"shop": [{"goldnumber": 5, "extra": "ignored"}]})");
    ASSERT_EQ(config.shop.size(), 1u);
    EXPECT_EQ(config.shop[0].goldnumber, 5);
    // The second text has no mainadd5, so the 60 of the first read must not survive; initgold
    // likewise falls from 7 to 0.
    EXPECT_EQ(config.mainadd5.goldnumber, 0);
    EXPECT_EQ(config.add3bubblenum, 3);
    EXPECT_EQ(config.initgold, 0);
}

TEST_F(UiConfigRead, RecordsKeepTheFilesSpellings) {
    UiConfig& config = read(R"({
      "scoreparam": [{"socre": 50, "setcolor": true, "colorr": 255, "colorg": 10, "colorb": 1,
                      "displaytime": 0.8, "ydistance": 60, "scalx": 1, "scaly": 1.5,
                      "atlaspng": "Font/score.png", "width": 24, "height": 32}],
      "ComboFont": [{"th": 1, "width": 40, "heigh": 50, "picpath": "Font/combo.png"}],
      "goalmaps": [{"key": "star", "static": "star_Static", "fly": "star_Fly", "scal": 0.7}],
      "guid_param": [{"level": 1, "picarray": [{"picname": "guid_finger", "fontsize": 28,
                                                "noticestr": "Aim and fire"}]}],
      "mainskill": {"first": 0, "fscal": 0.8, "second": 1, "sscal": 0.9, "three": 2,
                    "tscal": 1.0}
    })");
    ASSERT_EQ(config.scoreparam.size(), 1u);
    EXPECT_EQ(config.scoreparam[0].socre, 50);
    EXPECT_TRUE(config.scoreparam[0].setcolor);
    EXPECT_FLOAT_EQ(config.scoreparam[0].displaytime, 0.8f);
    EXPECT_EQ(config.scoreparam[0].height, 32);
    // at() throws on an empty list, so a list that was not read fails the test instead of being
    // read out of bounds.
    EXPECT_EQ(config.ComboFont.at(0).heigh, 50);
    // The key is "static", but that is a C++ keyword, so the field carries an underscore.
    EXPECT_EQ(config.goalmaps.at(0).static_, "star_Static");
    EXPECT_EQ(config.goalmaps.at(0).collect, "");  // a missing text reads as empty
    EXPECT_EQ(config.guid_param.at(0).picarray.at(0).noticestr, "Aim and fire");
    EXPECT_EQ(config.mainskill.three, 2);
    EXPECT_FLOAT_EQ(config.mainskill.sscal, 0.9f);
}

TEST_F(UiConfigRead, LookupsFallBackAsDocumented) {
    UiConfig& config = read(R"({
      "scrollviewbg": [{"page": 1, "bgpath": "p1"}, {"page": 2, "bgpath": "p2"},
                       {"page": 5, "bgpath": "p5"}],
      "scrollmenupic": [{"starnumber": 0, "picpath": "s0"}, {"starnumber": 3, "picpath": "s3"}],
      "guid_param": [{"level": 2, "picarray": [{"picname": "a"}]},
                     {"level": 4, "picarray": [{"picname": "b"}, {"picname": "c"}]}]
    })");
    EXPECT_EQ(config.getScrollViewBg(2), "p2");
    // No entry has page 7, so the last one in the list answers.
    EXPECT_EQ(config.getScrollViewBg(7), "p5");
    EXPECT_EQ(config.getScrollMenuPic(3), "s3");
    // Two stars have no entry; here the first entry stands in, not the last or the nearest.
    EXPECT_EQ(config.getScrollMenuPic(2), "s0");
    EXPECT_TRUE(config.getHaveGuid(4));
    EXPECT_FALSE(config.getHaveGuid(3));
    EXPECT_EQ(config.getGuidPicArray(4).picarray.size(), 2u);
    EXPECT_EQ(config.getGuidPicArray(3).level, 2);
}

TEST_F(UiConfigRead, LevelFilesAreCountedOnceFromOne) {
    UiConfig& config = *UiConfig::getInstance();
    EXPECT_EQ(config.getMaxConfigLevel(), -1);  // nothing counted, nothing cached
    // A pattern with %s instead of %d is refused with -1 and leaves nothing cached, so the proper
    // count below can still run.
    EXPECT_EQ(config.getMaxConfigLevel("Level/Level_%s.json"), -1);
    EXPECT_EQ(config.maxConfigLevel, -1);
    for (int level : {1, 2, 3, 5})
        content.write("Level/Level_" + std::to_string(level) + ".json", "{}");
    // Counting goes up from 1 and stops at the first gap: 4 is missing, so the answer is 3
    // although file 5 exists.
    EXPECT_EQ(config.getMaxConfigLevel("Level/Level_%d.json"), 3);
    content.write("Level/Level_4.json", "{}");
    // Files 1 to 5 are now all there and a new count would give 5, but the cached 3 is returned.
    EXPECT_EQ(config.getMaxConfigLevel("Level/Level_%d.json"), 3);
    EXPECT_EQ(config.getMaxConfigLevel(), 3);
}

TEST_F(UiConfigRead, NoFirstLevelFileCountsZero) {
    content.write("Level/Level_2.json", "{}");
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel("Level/Level_%d.json"), 0);
    // The cached 0 means counted and none found, unlike the -1 of an instance that has not counted
    // yet.
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel(), 0);
}

}  // namespace
}  // namespace game
