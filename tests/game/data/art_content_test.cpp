// The shipped art read the way the game uses it: every armature the field creates by name comes
// from a file the game registers, has the movements the game plays on it, and draws with
// pictures the picture cache finds.
#include <gtest/gtest.h>

#include "tests/game/data/shipped_tables.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/armature/armature_store.h"
#include "engine/content/file_access.h"
#include "engine/content/picture_cache.h"
#include "game/data/armature_files.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/ui_config.h"
#include "game/data/up_data.h"
#include "support/headless_scene.h"
#include "support/log_capture.h"

namespace game {
namespace {

using engine::ArmatureData;
using engine::ArmatureStore;
using engine::MovementData;
using engine::PictureCache;
using engine::PictureInfo;

// The HUD registers the goal star besides the start-up files and the configuration's combos.
const char* const kHudFile = "UI/GoalPic/GoalStar/GoalStar.ExportJson";

// What the game plays on one armature: `once` movements are waited for to end (they must not
// loop and must take time), `held` ones may loop or hold.
struct Use {
    std::vector<std::string> once;
    std::vector<std::string> held;
};

class ShippedArt : public testing_support::HeadlessScene {
protected:
    static void SetUpTestSuite() {
        oldRoot_ = files().contentRoot();
        oldSearchPaths_ = files().searchPaths();
        files().setContentRoot(BUBBLE_CONTENT);
        files().setSearchPaths({});
        ReadTables();
    }
    static void TearDownTestSuite() {
        ForgetTables();
        files().setContentRoot(oldRoot_);
        files().setSearchPaths(oldSearchPaths_);
    }
    void SetUp() override {
        HeadlessScene::SetUp();
        ArmatureStore::shared().removeAll();
        PictureCache::shared().removeAll();
    }
    void TearDown() override {
        ArmatureStore::shared().removeAll();
        PictureCache::shared().removeAll();
        HeadlessScene::TearDown();
    }

    static engine::FileAccess& files() { return engine::FileAccess::shared(); }
    static const UiConfig& config() { return *UiConfig::getInstance(); }

    static std::vector<std::string> artFiles() {
        std::vector<std::string> paths = CatalogueArmatureFiles();
        paths.insert(paths.end(), FixedArmatureFiles().begin(), FixedArmatureFiles().end());
        paths.push_back(kHudFile);
        for (const COMBOARM& combo : config().ComboArm) paths.push_back(combo.armpath);
        return paths;
    }
    static bool registerArt() {
        bool all = true;
        for (const std::string& path : artFiles()) {
            bool added = ArmatureStore::shared().addFile(path);
            EXPECT_TRUE(added) << path;
            all = all && added;
        }
        return all;
    }

    // The armature names a catalogue row is drawn with: one per colour for a gem.
    static std::vector<std::string> armatureNames(const BUBBLE_DATA& row) {
        std::vector<std::string> names;
        BUBBLE_DATA bubble = row;
        for (int colour = 0; colour < (row.bodyMode == "1" ? 8 : 1); ++colour) {
            bubble.colorIndex = colour;
            names.push_back(BubbleArmatureName(bubble));
        }
        return names;
    }

    // Every armature the field, the collector and the HUD's effects create, with its movements.
    static std::map<std::string, Use> uses() {
        std::map<std::string, Use> out;
        auto add = [&out](const std::string& name, std::vector<std::string> once,
                          std::vector<std::string> held) {
            Use& use = out[name];
            use.once.insert(use.once.end(), once.begin(), once.end());
            use.held.insert(use.held.end(), held.begin(), held.end());
        };
        for (const BUBBLE_DATA& row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
            for (const std::string& n : armatureNames(row)) {
                add(n, {n + "_Add", n + "_Remove"}, {n + "_Static", n + "_Round", n + "_Moving"});
            }
        }
        add("heidong", {"heidong_Hit", "heidong_Hit01"}, {"heidong_Static01", "heidong_Static02"});
        // A bottom object is hit with the star's movements whatever its own name.
        for (const Down_Ddata& row : DownData::SharedDownDate()->GetDownDate()) {
            add(row.armName, {row.armName + "_Hit", "star_Hit"},
                {row.armName + "_Static", "star_Static"});
        }
        for (const Up_Ddata& row : UpData::SharedUpDate()->GetUpDate()) {
            add(row.armName, {"yunduo_Remove"}, {});
        }
        for (const char* furball : {"maoqiu_lan", "maoqiu_huang", "maoqiu_hong"}) {
            std::string n = furball;
            add(n, {n + "_Add", n + "_Add02", n + "_Hit", n + "_Remove"}, {n + "_Static"});
        }
        add("tube", {"tube_emit"}, {});
        add("lightball", {"lightball"}, {});
        add("shandianEnd", {"shandianEnd_Add"}, {});
        add("glowEnd", {}, {"glowEnd_run"});
        add("ballRound", {}, {});
        add("coin", {"coin_add"}, {});
        add("GoalStar", {"goalStar_add", "goalStar_get"}, {"goalStar_fly"});
        for (const COMBOFONTPARAM& counter : config().ComboFontParam) {
            add(counter.armname, {}, {counter.displayname});
        }
        for (const COMBOARMPARAM& badge : config().ComboArmParam) {
            add(badge.armname, {}, {"add", badge.displayname});
        }
        for (const GOALMAP& goal : config().goalmaps)
            add(goalArmature(goal.key), {goal.collect}, {goal.static_, goal.fly});
        return out;
    }

    // The flying goal item's armature: the bottom object's, or else the bubble kind's, name.
    static std::string goalArmature(const std::string& key) {
        for (const Down_Ddata& row : DownData::SharedDownDate()->GetDownDate()) {
            if (row.key == key) return row.armName;
        }
        for (const BUBBLE_DATA& row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
            if (row.key == key) return row.armName;
        }
        return key;
    }

    static const engine::BoneData* boneOf(const ArmatureData& armature, const std::string& bone) {
        int index = armature.findBone(bone);
        return index < 0 ? nullptr : &armature.bones[index];
    }
    static PictureInfo pictureOf(const std::string& path) {
        std::optional<PictureInfo> info = PictureCache::shared().find(path);
        EXPECT_TRUE(info) << path;
        return info.value_or(PictureInfo{});
    }
    static bool sameColor(engine::Color4 a, engine::Color4 b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    static std::string oldRoot_;
    static std::vector<std::string> oldSearchPaths_;
};
std::string ShippedArt::oldRoot_;
std::vector<std::string> ShippedArt::oldSearchPaths_;

TEST_F(ShippedArt, EveryArmatureIsMadeWithTheMovementsTheGamePlays) {
    engine::LogCapture log;  // a missing picture, a file or a name twice: each logs a line
    ASSERT_TRUE(registerArt());
    for (const auto& [name, use] : uses()) {
        SCOPED_TRACE(name);
        engine::Armature* armature = engine::Armature::create(name);
        ASSERT_NE(armature, nullptr);
        for (const auto* movements : {&use.once, &use.held}) {
            for (const std::string& movement : *movements) {
                EXPECT_TRUE(armature->hasMovement(movement)) << movement;
            }
        }
        auto data = ArmatureStore::shared().find(name);
        for (const std::string& movement : use.once) {
            const MovementData* m = data->findMovement(movement);
            if (!m) continue;
            EXPECT_FALSE(m->loop) << movement << " is waited for and must end";
            EXPECT_GT(m->duration, 0) << movement;
        }
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ShippedArt, RemovalsEndWithOneFrameEvent) {
    // A removed bubble counts one goal item per frame event of its removal, and a goal item
    // that arrives leaves at "end" of its collect movement; the goal stars fly at "to_fly".
    ASSERT_TRUE(registerArt());
    std::vector<std::pair<std::string, std::string>> removals;
    for (const BUBBLE_DATA& row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
        for (const std::string& n : armatureNames(row)) removals.push_back({n, n + "_Remove"});
    }
    for (const GOALMAP& goal : config().goalmaps) {
        removals.push_back({goalArmature(goal.key), goal.collect});
    }
    for (const auto& [name, movement] : removals) {
        SCOPED_TRACE(name + " " + movement);
        auto data = ArmatureStore::shared().find(name);
        ASSERT_TRUE(data);
        const MovementData* m = data->findMovement(movement);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->events.size(), 1u);
        EXPECT_EQ(m->events[0].name, "end");
        EXPECT_EQ(m->events[0].frame, m->duration);
    }
    const MovementData* add =
        ArmatureStore::shared().find("GoalStar")->findMovement("goalStar_add");
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->events.size(), 1u);
    EXPECT_EQ(add->events[0].name, "to_fly");
}

TEST_F(ShippedArt, FieldPicturesAreFoundAtTheirSizes) {
    struct Sized {
        const char* path;
        float width, height;  // 0: any size
    };
    // The jars' physics shapes are built on these sizes.
    const Sized pictures[] = {
        {"UI/UI/bg/bg_game.jpg", 720, 1280},        {"top.png", 0, 0},
        {"UI/GameUI/transmit1.png", 0, 0},          {"box2d/jar_gold.png", 180, 140},
        {"box2d/jar_gold_collide.png", 180, 140},   {"box2d/jar_purple.png", 170, 140},
        {"box2d/jar_purple_collide.png", 170, 140}, {"box2d/jar_green.png", 160, 140},
        {"box2d/jar_green_collide.png", 160, 140},  {"Dots/hong.png", 0, 0},
    };
    for (const Sized& sized : pictures) {
        SCOPED_TRACE(sized.path);
        PictureInfo info = pictureOf(sized.path);
        EXPECT_GT(info.size.width, 0);
        EXPECT_GT(info.size.height, 0);
        if (sized.width > 0) {
            EXPECT_EQ(info.size.width, sized.width);
            EXPECT_EQ(info.size.height, sized.height);
        }
    }
}

TEST_F(ShippedArt, BubblesGemsAndAimDotsShareTheirColours) {
    ASSERT_TRUE(registerArt());
    std::map<int, engine::Color4> ordinary;  // by colour number
    for (const BUBBLE_DATA& row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
        if (row.bodyMode != "0") continue;
        SCOPED_TRACE(row.armName);
        auto data = ArmatureStore::shared().find(row.armName);
        ASSERT_TRUE(data);
        const engine::BoneData* ball = boneOf(*data, "ball");
        ASSERT_NE(ball, nullptr);
        PictureInfo look = pictureOf(ball->picture);
        PictureInfo dot = pictureOf("Dots/" + row.armName + ".png");  // the aim guide's
        if (row.kind == BubbleKind::Ordinary && row.armName.rfind("bubble_", 0) == 0) {
            // The guide of an ordinary ready bubble shows which colour it will match.
            EXPECT_TRUE(sameColor(dot.color, look.color));
            EXPECT_EQ(look.shape, engine::PictureShape::Circle);
            EXPECT_EQ(look.size.width, 65);
            EXPECT_EQ(look.size.height, 65);
            engine::Armature* armature = engine::Armature::create(row.armName);
            ASSERT_NE(armature, nullptr);
            EXPECT_EQ(armature->contentSize().width, 65);  // one grid cell
            for (const auto& [number, other] : ordinary) {
                EXPECT_FALSE(sameColor(other, look.color)) << "colour " << number;
            }
            ordinary[std::atoi(row.colorText.c_str())] = look.color;
        }
    }
    ASSERT_EQ(ordinary.size(), 8u);
    // A gem breaks under bubbles of its own colour number, so it wears their colour; its look
    // is centred on its origin like its physics shape.
    BUBBLE_DATA gem = BubbleData::SharedBubbleDate()->GetBubbleDateByKey("baoshi");
    for (const auto& [number, color] : ordinary) {
        gem.colorIndex = number;
        auto data = ArmatureStore::shared().find(BubbleArmatureName(gem));
        ASSERT_TRUE(data) << number;
        const engine::BoneData* ball = boneOf(*data, "ball");
        ASSERT_NE(ball, nullptr);
        EXPECT_TRUE(sameColor(pictureOf(ball->picture).color, color)) << number;
        engine::Armature* armature = engine::Armature::create(data->name);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->anchorPoint().x, 0.5f);
        EXPECT_EQ(armature->anchorPoint().y, 0.5f);
    }
}

TEST_F(ShippedArt, ComboCountersHaveTheBoneTheirDigitsReplace) {
    ASSERT_TRUE(registerArt());
    for (const COMBOFONTPARAM& counter : config().ComboFontParam) {
        SCOPED_TRACE(counter.armname);
        auto data = ArmatureStore::shared().find(counter.armname);
        ASSERT_TRUE(data);
        const engine::BoneData* bone = boneOf(*data, counter.exchangebone);
        ASSERT_NE(bone, nullptr);
        // The digits are centred at half the bone's size.
        EXPECT_TRUE(bone->hasSize && bone->size.width > 0 && bone->size.height > 0);
    }
}

}  // namespace
}  // namespace game
