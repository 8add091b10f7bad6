// The shipped content read the way the game reads it: every table and configuration entry that
// the rules depend on is present and consistent with the others (the levels have their own test,
// level_content_test.cpp).
#include <gtest/gtest.h>

#include "tests/game/data/shipped_tables.h"

#include <set>
#include <string>

#include "engine/content/file_access.h"
#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"

namespace game {
namespace {

// The tables are read once for the whole suite, which works because the tests only read them or
// change copies of rows.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The file access object is shared by the whole process, so the old root is kept and put
        // back. The new root has to be set before ReadTables(), which loads from it.
        oldRoot_ = engine::FileAccess::shared().contentRoot();
        engine::FileAccess::shared().setContentRoot(BUBBLE_CONTENT);
        ReadTables();
    }
    static void TearDownTestSuite() {
        ForgetTables();
        engine::FileAccess::shared().setContentRoot(oldRoot_);
    }
    static const UiConfig& config() { return *UiConfig::getInstance(); }
    static std::string oldRoot_;
};
std::string ShippedContent::oldRoot_;

TEST_F(ShippedContent, BubbleCatalogueHasEveryKind) {
    const auto& rows = BubbleData::SharedBubbleDate()->GetBubbleDate();
    std::set<BubbleKind> kinds;
    std::set<int> ordinaryColours;
    std::set<std::string> keys;
    bool cat = false;
    for (const BUBBLE_DATA& row : rows) {
        // Lookup takes the first match, so a second row with the same key could not be reached by
        // key.
        EXPECT_TRUE(keys.insert(row.key).second) << "duplicate key " << row.key;
        kinds.insert(row.kind);
        cat = cat || row.armName == "cat";
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (row.kind == BubbleKind::Ordinary && row.armName.rfind("bubble_", 0) == 0) {
            ordinaryColours.insert(std::stoi(row.colorText));
        }
        EXPECT_TRUE(row.bodyMode == "0" || row.bodyMode == "1") << row.key;
    }
    // Comparing whole sets fails on a kind too many as well as on one missing.
    EXPECT_EQ(kinds,
              (std::set<BubbleKind>{BubbleKind::Ordinary, BubbleKind::Air, BubbleKind::Lightning,
                                    BubbleKind::Rock, BubbleKind::BlackHole, BubbleKind::WoodenBox,
                                    BubbleKind::Gem}));
    EXPECT_EQ(ordinaryColours, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(cat);
    // An unknown key falls back to the last row: an ordinary bubble, not a special.
    EXPECT_EQ(rows.back().kind, BubbleKind::Ordinary);

    BUBBLE_DATA gem = BubbleData::SharedBubbleDate()->GetBubbleDateByKey("baoshi");
    EXPECT_EQ(gem.kind, BubbleKind::Gem);
    EXPECT_EQ(gem.bodyMode, "1");
    for (int colour = 0; colour < 8; ++colour) {
        // The row is a copy, so setting its colour leaves the catalogue as it was. Colour 3, for
        // example, must give baoshi_3.
        gem.colorIndex = colour;
        EXPECT_EQ(BubbleArmatureName(gem), "baoshi_" + std::to_string(colour));
    }
}

TEST_F(ShippedContent, ObjectCataloguesAndArmatureFiles) {
    EXPECT_EQ(DownData::SharedDownDate()->GetDownDateByKey("star").armName, "star");
    // The key is compared because a miss would return the last row instead of failing.
    EXPECT_EQ(DownData::SharedDownDate()->GetDownDateByKey("zuanshi").key, "zuanshi");
    EXPECT_EQ(UpData::SharedUpDate()->GetUpDateByKey("yunduo").armName, "yunduo");
    std::size_t rows = BubbleData::SharedBubbleDate()->GetBubbleDate().size() +
                       DownData::SharedDownDate()->GetDownDate().size() +
                       UpData::SharedUpDate()->GetUpDate().size();
    // The totals agree when each row gives one path. A refused pattern gives none and would leave
    // the list short.
    EXPECT_EQ(CatalogueArmatureFiles().size(), rows);  // every pattern accepted
}

TEST_F(ShippedContent, ConfigurationIsComplete) {
    EXPECT_GT(config().initgold, 0);
    EXPECT_EQ(config().initskill.size(), 3u);
    // The size is asserted before the packs are looped over, because a loop over an empty list
    // would pass without checking a price.
    ASSERT_EQ(config().shop.size(), 5u);  // one pack per purchase product
    for (const SHOPCONFIG& pack : config().shop) EXPECT_GT(pack.goldnumber, 0);
    ASSERT_EQ(config().skillitems.size(), 3u);
    for (const SKILLITEMS& skill : config().skillitems) {
        for (const SKILLIT& offer : skill.param) {
            EXPECT_GT(offer.beishunumber, 0);
            EXPECT_GT(offer.goldnumber, 0);
            EXPECT_FALSE(offer.picpath.empty());
        }
    }
    // The permitted types 0 to 2 are as many as the three skill items checked above.
    for (int type :
         {config().mainskill.first, config().mainskill.second, config().mainskill.three}) {
        EXPECT_TRUE(type >= 0 && type < 3) << type;
    }
    EXPECT_EQ(config().buy_notice.size(), 3u);
    EXPECT_FALSE(config().scoreparam.empty());
    EXPECT_FALSE(config().bigscoreparam.empty());
    EXPECT_FALSE(config().lavebubbleparam.atlaspng.empty());
    EXPECT_FALSE(config().lavebubblecolor.empty());
    EXPECT_FALSE(config().ComboFontParam.empty());
    EXPECT_FALSE(config().ComboArmParam.empty());
    for (const COMBOFONTPARAM& counter : config().ComboFontParam) {
        // Counters and fonts are tied together by their th value. A counter passes as soon as one
        // font carries the same value, whatever the order of the two lists.
        bool font = false;
        for (const COMBOFONT& f : config().ComboFont) font = font || f.th == counter.th;
        EXPECT_TRUE(font) << counter.armname;
    }
    EXPECT_TRUE(config().getHaveGuid(1));
    // A guide without pictures fails here.
    for (const GUIDPARAM& guide : config().guid_param) EXPECT_FALSE(guide.picarray.empty());
}

}  // namespace
}  // namespace game
