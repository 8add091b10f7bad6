/*
 * Writes small point tables into temporary content and checks how their rows are grouped by page,
 * how a row is found by its id, and what comes back when there is no table. The map is a shared
 * instance, so a test writes its table before it first asks for it.
 */
#include "game/data/level_map_data.h"

#include <gtest/gtest.h>

#include "support/temp_content.h"

namespace game {
namespace {

class LevelMap : public ::testing::Test {
protected:
    // Drops the rows and the layer position, or the next test would meet this one's instance.
    void TearDown() override { LevelMapData::destroyInstance(); }
    testing_support::TempContent content;
};

TEST_F(LevelMap, RowsJoinTheirPageAndTheListOfAll) {
    content.write("CSV/Point.csv",
                  "id,x,y,v,page\r\n1,100.5,200,7,1\r\n2,300,400,0,1\r\n3,360,640,0,2\r\n");
    LevelMapData* map = LevelMapData::ShareLevelMapData();
    ASSERT_EQ(map->GetUserLevelData().size(), 3u);
    // Page 0 stands for the list of all rows, so it holds three although page 1 has only two.
    EXPECT_EQ(map->GetMapLevelData(0).size(), 3u);
    EXPECT_EQ(map->GetMapLevelData(1).size(), 2u);
    ASSERT_EQ(map->GetMapLevelData(2).size(), 1u);
    EXPECT_EQ(map->GetMapLevelData(2)[0].id, 3);
    EXPECT_TRUE(map->GetMapLevelData(3).empty());
    UserLevelData first = map->GetUserLevelDataByID(1);
    EXPECT_FLOAT_EQ(first.x, 100.5f);
    EXPECT_FLOAT_EQ(first.y, 200.0f);
    EXPECT_EQ(first.value3, 7);
    EXPECT_EQ(first.page, 1);  // the carriage return after the page does not spoil it
    EXPECT_EQ(map->GetUserLevelDataByID(99).id, 3);  // unknown number: the last row
}

TEST_F(LevelMap, PagesOutsideOneToTenShowOnNoPageButStillCount) {
    content.write("CSV/Point.csv", "id,x,y,v,page\n1,0,0,0,\n2,0,0,0,11\n3,0,0,0,-1\n4,0,0,0,10\n");
    LevelMapData* map = LevelMapData::ShareLevelMapData();
    EXPECT_EQ(map->GetUserLevelData().size(), 4u);
    EXPECT_EQ(map->GetMapLevelData(10).size(), 1u);
    // Page 0 is left out here because it would give all four rows.
    for (int page : {-1, 11, 1000}) EXPECT_TRUE(map->GetMapLevelData(page).empty()) << page;
    std::size_t onPages = 0;
    for (int page = 1; page <= LevelMapData::kPageCount; ++page) {
        onPages += map->GetMapLevelData(page).size();
    }
    EXPECT_EQ(onPages, 1u);
}

TEST_F(LevelMap, MissingTableIsEmptyAndLooksUpZeros) {
    LevelMapData* map = LevelMapData::ShareLevelMapData();
    EXPECT_TRUE(map->GetUserLevelData().empty());
    UserLevelData none = map->GetUserLevelDataByID(1);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.page, 0);
    // Set through one pointer and read through a fresh call: both reach the same instance, even
    // without a table.
    map->setLevelLayerY(-2400);
    EXPECT_EQ(LevelMapData::ShareLevelMapData()->getLevelLayerY(), -2400);
}

}  // namespace
}  // namespace game
