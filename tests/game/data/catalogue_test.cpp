/*
 * Checks how the bubble, bottom and top object catalogues read their tables, and how names with
 * number patterns in them become armature names and file paths. Rows go from a CSV file through
 * initData() into a shared catalogue, which the lookups and CatalogueArmatureFiles() then read. A
 * table has to be written before its catalogue is initialised, because a loaded bubble catalogue
 * does not read the file again. The pattern tests at the end need no tables and call the
 * formatting functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/int_pattern.h"
#include "game/data/up_data.h"
#include "support/temp_content.h"

namespace game {
namespace {

// Fourteen columns counted from 0, which puts the skipped one at 12 and the score key at 13. This
// line only takes the place of the header, which loading passes over.
const char* kBubbleHeader =
    "key,color,arm,t3,t4,t5,t6,t7,body,armfile,armfiles,kind,unused,score\n";

class Catalogues : public ::testing::Test {
protected:
    // A loaded catalogue keeps its rows, so each test has to drop the instances or the next one
    // would still see the old table.
    void TearDown() override {
        BubbleData::destroyInstance();
        DownData::destroyInstance();
        UpData::destroyInstance();
    }
    // Only the first call in a test has an effect on the rows, since later loads are ignored. The
    // returned reference is valid until TearDown() destroys the instance.
    BubbleData& bubbles(const std::string& rows) {
        content.write("CSV/Bubble.csv", kBubbleHeader + rows);
        BubbleData::SharedBubbleDate()->initData();
        return *BubbleData::SharedBubbleDate();
    }
    testing_support::TempContent content;
};

TEST_F(Catalogues, BubbleRowFillsEveryFieldAndSkipsColumn12) {
    // The row holds 999 in the skipped column and one field too many before a Windows line end.
    // Reading gemscore as the score key shows that neither shifts the columns nor leaks into the
    // text.
    BubbleData& data =
        bubbles("gem,5,Bubble/gem_%d,a,b,c,d,e,1,Arm/gem%d/gem%d.json,3,6,999,gemscore,extra\r\n");
    ASSERT_EQ(data.GetBubbleDate().size(), 1u);
    const BUBBLE_DATA& gem = data.GetBubbleDate()[0];
    EXPECT_EQ(gem.key, "gem");
    EXPECT_EQ(gem.colorText, "5");
    EXPECT_EQ(gem.armName, "Bubble/gem_%d");
    EXPECT_EQ(gem.text3 + gem.text4 + gem.text5 + gem.text6 + gem.text7, "abcde");
    EXPECT_EQ(gem.bodyMode, "1");
    EXPECT_EQ(gem.armFile, "Arm/gem%d/gem%d.json");
    EXPECT_EQ(gem.armFileCount, 3);
    EXPECT_EQ(gem.kind, BubbleKind::Gem);
    EXPECT_EQ(gem.piece, 0);
    // The colour column holds 5, yet this stays 0: the table's colour is kept as text in
    // colorText, and the index is filled in later by whoever uses the copy.
    EXPECT_EQ(gem.colorIndex, 0);
    EXPECT_EQ(gem.scoreKey, "gemscore");
}

TEST_F(Catalogues, ShortRowReadsEmptyTextsAndZeros) {
    // The row stops after its third column. The missing kind reads as 0, which is the ordinary
    // bubble.
    BubbleData& data = bubbles("red,0,Bubble/red\n");
    const BUBBLE_DATA& red = data.GetBubbleDate().at(0);
    EXPECT_EQ(red.armName, "Bubble/red");
    EXPECT_EQ(red.bodyMode, "");
    EXPECT_EQ(red.kind, BubbleKind::Ordinary);
    EXPECT_EQ(red.armFileCount, 0);
    EXPECT_EQ(red.scoreKey, "");
}

TEST_F(Catalogues, LookupTakesFirstMatchAndFallsBackToLastRow) {
    BubbleData& data = bubbles(
        "red,0,first,,,,,,0,,0,0,,\n"
        "red,0,second,,,,,,0,,0,0,,\n"
        "rock,0,rock,,,,,,0,,0,3,,\n");
    EXPECT_EQ(data.GetBubbleDateByKey("red").armName, "first");
    // An unknown key yields the last row, so callers cannot tell a miss from a hit without
    // comparing the key.
    EXPECT_EQ(data.GetBubbleDateByKey("nosuch").key, "rock");
    EXPECT_EQ(data.GetBubbleDateByKey("re").key, "rock");  // byte for byte, whole key
    // Copies: a bubble changing its copy leaves the catalogue alone.
    BUBBLE_DATA copy = data.GetBubbleDateByKey("red");
    copy.armName = "changed";
    EXPECT_EQ(data.GetBubbleDate()[0].armName, "first");
}

TEST_F(Catalogues, HeaderOnlyOrMissingFileGivesEmptyCatalogueAndEmptyLookups) {
    BubbleData& data = bubbles("");
    EXPECT_TRUE(data.GetBubbleDate().empty());
    // With no rows there is no last one to fall back to, so the lookup returns a default row.
    BUBBLE_DATA none = data.GetBubbleDateByKey("red");
    EXPECT_EQ(none.key, "");
    EXPECT_EQ(none.kind, BubbleKind::Ordinary);

    DownData::SharedDownDate()->initData();  // no file at all
    EXPECT_TRUE(DownData::SharedDownDate()->GetDownDate().empty());
    EXPECT_EQ(DownData::SharedDownDate()->GetDownDateByKey("star").armName, "");
}

TEST_F(Catalogues, TableIsReadOnlyOnce) {
    BubbleData& data = bubbles("red,0,red,,,,,,0,,0,0,,\n");
    content.write("CSV/Bubble.csv", std::string(kBubbleHeader) + "blue,1,blue,,,,,,0,,0,0,,\n");
    // The file now holds blue only, so a second read would replace or extend the red row.
    data.initData();
    ASSERT_EQ(data.GetBubbleDate().size(), 1u);
    EXPECT_EQ(data.GetBubbleDate()[0].key, "red");
}

TEST_F(Catalogues, ObjectCataloguesReadTheirNineColumns) {
    content.write("CSV/BubbleDown.csv",
                  "key,t1,arm,t3,t4,t5,file,files,n8\n"
                  "star,x,Down/star,a,b,c,Arm/star.json,0,7\n"
                  "zuanshi,y,Down/zuanshi,,,,Arm/zs%d/zs%d.json,2,0\n");
    // The cloud row ends after the armature name, so its file count reads as 0.
    content.write("CSV/BubbleUp.csv", "key,t1,arm,t3,t4,t5,file,files,n8\ncloud,,Up/cloud\n");
    DownData::SharedDownDate()->initData();
    UpData::SharedUpDate()->initData();
    Down_Ddata star = DownData::SharedDownDate()->GetDownDateByKey("star");
    EXPECT_EQ(star.text1, "x");
    EXPECT_EQ(star.armName, "Down/star");
    EXPECT_EQ(star.armFile, "Arm/star.json");
    EXPECT_EQ(star.number8, 7);
    EXPECT_EQ(DownData::SharedDownDate()->GetDownDateByKey("other").key, "zuanshi");
    Up_Ddata cloud = UpData::SharedUpDate()->GetUpDateByKey("cloud");
    EXPECT_EQ(cloud.armName, "Up/cloud");
    EXPECT_EQ(cloud.armFileCount, 0);
}

TEST_F(Catalogues, ArmatureFilesOfAllCataloguesInOrder) {
    // The gem row asks for three files, numbered from 1, with the same number in both places of
    // the pattern. The red row has count 0 and gives its path as it stands.
    bubbles(
        "red,0,red,,,,,,0,Arm/red.json,0,0,,\n"
        "gem,0,gem_%d,,,,,,1,Arm/gem%d/gem%d.json,3,6,,\n");
    // The header is dropped whatever it says, so a single letter will do.
    content.write("CSV/BubbleDown.csv", "h\nstar,,star,,,,Arm/star.json,0,0\n");
    content.write("CSV/BubbleUp.csv", "h\ncloud,,cloud,,,,Arm/cloud.json,0,0\n");
    BubbleData::SharedBubbleDate()->initData();
    DownData::SharedDownDate()->initData();
    UpData::SharedUpDate()->initData();
    EXPECT_EQ(CatalogueArmatureFiles(),
              (std::vector<std::string>{"Arm/red.json", "Arm/gem1/gem1.json", "Arm/gem2/gem2.json",
                                        "Arm/gem3/gem3.json", "Arm/star.json", "Arm/cloud.json"}));
}

TEST(ArmatureFiles, RefusedPatternsAndCountsGiveNoFiles) {
    // A count of zero or less means one file whose name is taken literally, even with a %d in it.
    EXPECT_EQ(ArmatureFilesOf("Arm/a.json", 0), (std::vector<std::string>{"Arm/a.json"}));
    EXPECT_EQ(ArmatureFilesOf("Arm/a%d.json", -2), (std::vector<std::string>{"Arm/a%d.json"}));
    EXPECT_TRUE(ArmatureFilesOf("", 0).empty());
    EXPECT_TRUE(ArmatureFilesOf("Arm/%s/%d.json", 2).empty());
    EXPECT_TRUE(ArmatureFilesOf("Arm/%d.json", 2).empty());  // one conversion, two wanted
    // A count above the limit gives no files at all, rather than the first ones up to the limit.
    EXPECT_TRUE(ArmatureFilesOf("Arm/%d/%d.json", kMaxArmatureFilesPerRow + 1).empty());
    // One-digit numbers fill the 63 characters exactly; from 10 on the names would not fit.
    std::string longPattern = std::string(60, 'a') + "%d/%d";
    // With one digit the length is 60 + 1 + 1 + 1 = 63, but 10 makes it 65. Files 1 to 9 are kept
    // and 10 to 12 are left out.
    EXPECT_EQ(ArmatureFilesOf(longPattern, 12).size(), 9u);
}

TEST(ArmatureNames, BodyModeOneFillsTheColourIndex) {
    BUBBLE_DATA gem;
    gem.armName = "Bubble/gem_%d";
    gem.bodyMode = "1";
    gem.colorIndex = 4;
    EXPECT_EQ(BubbleArmatureName(gem), "Bubble/gem_4");
    gem.armName = "Bubble/gem_%n";
    // A refused pattern gives an empty name, not the raw pattern.
    EXPECT_EQ(BubbleArmatureName(gem), "");
    gem.bodyMode = "0";  // other modes use the name as it stands, never as a pattern
    EXPECT_EQ(BubbleArmatureName(gem), "Bubble/gem_%n");
}

struct PatternCase {
    const char* pattern;
    std::vector<int> values;
    bool accepted;
    const char* result;
};

// Lets gtest show a case by its pattern; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const PatternCase& pattern, std::ostream* out) {
    *out << '"' << pattern.pattern << '"';
}

class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, OnlyIntegerConversionsWithinBounds) {
    // The old text proves that a refusal clears the output, since refused cases expect an empty
    // result.
    std::string out = "stale";
    EXPECT_EQ(FormatIntPattern(GetParam().pattern, GetParam().values, out), GetParam().accepted);
    EXPECT_EQ(out, GetParam().result);
}

// A width counts the minus sign, so -7 in %03d gives -07, and a width of two digits is refused.
// The number of values must match the conversions exactly, in both directions. The smallest int is
// written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, Patterns,
    ::testing::Values(
        PatternCase{"Level/Level_%d.json", {12}, true, "Level/Level_12.json"},
        PatternCase{"a%i/b%d", {1, 2}, true, "a1/b2"}, PatternCase{"g%02d", {7}, true, "g07"},
        PatternCase{"g%03d", {-7}, true, "g-07"}, PatternCase{"g%3d", {7}, true, "g  7"},
        PatternCase{"100%%_%d", {3}, true, "100%_3"}, PatternCase{"plain", {}, true, "plain"},
        PatternCase{"%s", {1}, false, ""}, PatternCase{"%n", {1}, false, ""},
        PatternCase{"%x", {1}, false, ""}, PatternCase{"%ld", {1}, false, ""},
        PatternCase{"%*d", {1}, false, ""}, PatternCase{"%10d", {1}, false, ""},
        PatternCase{"%d%d", {1}, false, ""}, PatternCase{"%d", {1, 2}, false, ""},
        PatternCase{"trailing %", {}, false, ""},
        PatternCase{"%d", {-2147483647 - 1}, true, "-2147483648"}));

TEST(Patterns, ResultLongerThan63CharactersIsRefused) {
    std::string out;
    // 61 characters and the two digits of 99 make exactly 63, the longest result accepted. With
    // 100 it would be 64.
    EXPECT_TRUE(FormatIntPattern(std::string(61, 'x') + "%d", {99}, out));
    EXPECT_EQ(out.size(), 63u);
    EXPECT_FALSE(FormatIntPattern(std::string(61, 'x') + "%d", {100}, out));
    EXPECT_FALSE(FormatIntPattern(std::string(200, 'x'), {}, out));
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace game
