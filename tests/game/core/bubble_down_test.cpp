/*
 * Checks the objects at the bottom of a level, which look up their key in a catalogue and show the
 * armature that its row names. SetUp writes a catalogue of two rows and one armature file, loads
 * both, and then builds the scene. The "star" row has its file and shows the resting loop and the
 * hit, while the file of the "ghost" row is never written, which gives the case of an object
 * without an armature.
 */
#include "game/core/bubble_down.h"

#include <gtest/gtest.h>

#include "engine/armature/armature_store.h"
#include "game/data/down_data.h"
#include "support/headless_scene.h"
#include "support/temp_content.h"

namespace game {
namespace {

// The resting movement loops and the 12-frame hit does not, so a finished hit can be told from one
// still playing.
const char* kStarArmature = R"({"armatures": [{
  "name": "star", "bones": [{"name": "body", "size": [60, 60]}],
  "movements": [{"name": "star_Static", "duration": 30, "loop": true},
                {"name": "star_Hit", "duration": 12}]}]})";

class BottomObjects : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        content.write("CSV/BubbleDown.csv",
                      "key,t1,arm,t3,t4,t5,file,files,n8\n"
                      "star,,star,,,,Down/star/star.ExportJson,0,0\n"
                      "ghost,,ghost,,,,Down/ghost.ExportJson,0,0\n");
        content.write("Down/star/star.ExportJson", kStarArmature);
        // The catalogue is read from the file written above, so loading has to follow the writing.
        DownData::SharedDownDate()->initData();
        ASSERT_TRUE(engine::ArmatureStore::shared().addFile("Down/star/star.ExportJson"));
        HeadlessScene::SetUp();
    }
    // The scene goes first, so that its nodes are gone before the armature store and the catalogue
    // they were built from are emptied.
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::ArmatureStore::shared().removeAll();
        DownData::destroyInstance();
    }
    // The entry's x serves as the row and its y as the column, so each object here reports row 4
    // and column 7.
    BubbleDown* place(const std::string& key) {
        DOWNDATA entry;
        entry.key = key;
        entry.x = 4;
        entry.y = 7;
        BubbleDown* node = BubbleDown::create(entry);
        node->setRowColIndex(entry.x, entry.y);
        scene->addChild(node, 800);
        return node;
    }
    testing_support::TempContent content;
};

TEST_F(BottomObjects, ShowsItsCatalogueArmatureAtRest) {
    BubbleDown* star = place("star");
    ASSERT_NE(star->armature(), nullptr);
    EXPECT_EQ(star->childByTag(BubbleDown::kArmatureTag), star->armature());
    EXPECT_EQ(star->armature()->zOrder(), BubbleDown::kArmatureZOrder);
    EXPECT_EQ(star->armature()->currentMovement(), "star_Static");
    EXPECT_EQ(star->down().armFile, "Down/star/star.ExportJson");
    EXPECT_EQ(star->getRowIndex(), 4);
    EXPECT_EQ(star->getColIndex(), 7);
}

TEST_F(BottomObjects, HitPlaysThroughThenRests) {
    BubbleDown* star = place("star");
    star->playHit();
    runner.runFrames(6);  // the hit has started and is half way
    EXPECT_EQ(star->armature()->currentMovement(), "star_Hit");
    // Together with the 6 frames above this makes 16, four more than the hit lasts.
    runner.runFrames(10);  // past its 12 frames
    EXPECT_EQ(star->armature()->currentMovement(), "star_Static");
    EXPECT_TRUE(star->armature()->isPlaying());
}

TEST_F(BottomObjects, UnknownArmatureLeavesAnEmptyObjectThatStillCounts) {
    BubbleDown* ghost = place("ghost");
    EXPECT_EQ(ghost->armature(), nullptr);
    EXPECT_EQ(ghost->childCount(), 0u);
    ghost->playHit();  // nothing to play, nothing breaks
    runner.runFrames(2);
    EXPECT_EQ(ghost->getColIndex(), 7);
}

}  // namespace
}  // namespace game
