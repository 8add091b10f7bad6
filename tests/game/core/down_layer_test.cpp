// The bottom collector on the real map layer: jars, rims and tubes where the pictures put them,
// jar and bounce scoring through the real physics and contact lists, furball growth and removal
// from seeded draws.

#include "game/core/down_layer.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/labels.h"
#include "game/core/mao_qiu.h"
#include "game/core/shot_points.h"
#include "game/core/shot_rules.h"
#include "tests/game/core/shooter_fixture.h"

namespace game {
namespace {

using engine::Vec2;

// The rules' gather and furball passes as the real rules run them, and a combo count to set.
class CollectorRules : public engine::Node, public ShotRules {
public:
    explicit CollectorRules(MapLayer* map) : map_(map) {}

    // Runs each frame and turns the contacts the physics step has listed into scores: all the jar
    // contacts, then at most one furball contact.
    void update(float) override {
        ContactListener& listener = *map_->contactListener();
        // Taking a bubble out of play takes its contacts out of the lists with its body.
        while (!listener.gatherList.empty()) {
            // Copied and erased before it is handled, because removing the bubble shrinks this
            // list too and a reference into it would dangle.
            const Contact contact = listener.gatherList.front();
            listener.gatherList.erase(listener.gatherList.begin());
            engine::Node* node = nodeOf(contact.fixtureB->GetBody());
            // A contact whose second body does not carry a bubble's armature is dropped without a
            // sound or a score.
            if (!node || node->tag() != kTagBubbleArmature) continue;
            const int jarTag = nodeOf(contact.fixtureA->GetBody())->tag();
            // The body points at the armature, so the bubble itself is the armature's parent.
            static_cast<Bubble*>(node->parent())->removeBubble2();
            map_->collector()->playTubeBall(jarTag);
        }
        // The first contact is scored and the rest of the list is thrown away, so several bounces
        // in one frame count as one.
        if (!listener.furballList.empty()) {
            const Contact contact = listener.furballList.front();
            engine::Node* a = nodeOf(contact.fixtureA->GetBody());
            engine::Node* b = nodeOf(contact.fixtureB->GetBody());
            // Box2D does not promise which fixture of a pair comes first, so the pair is tried
            // both ways round, with the swap done between the two passes.
            for (int i = 0; i < 2; ++i, std::swap(a, b)) {
                if (a->tag() != kTagBubbleArmature) continue;
                if (Furball* furball = Furball::ofNode(b)) {
                    furball->addScore(static_cast<Bubble*>(a->parent()));
                }
            }
            listener.furballList.clear();
        }
    }
    // These overrides do nothing, so no match, fall or end of the game started by the rules can
    // change the field under a test.
    void checkGameOver() override {}
    void completiong() override {}
    void checkRoundBall(Bubble*) override {}
    bool checkLightningBall(Bubble*) override { return false; }
    std::vector<RowCol> checkFallBubble() override { return {}; }
    void FallBubble(const std::vector<RowCol>&) override {}
    int getComboCount() const override { return comboCount; }

    // The tests set this directly; furball scoring reads it through getComboCount.
    int comboCount = 0;

private:
    MapLayer* map_;
};

// The two draws of a furball's growth: which furball, and the percentage.
struct GrowthDraws {
    int64_t seed;
    double pick;
};

// The first seed whose second draw is the percentage `wanted`.
GrowthDraws seedForPercentage(int wanted) {
    // The search has no upper limit, so `wanted` must be a percentage that a draw can give. A
    // second draw of 0.105 gives 10, since the fraction is cut off.
    for (int64_t seed = 1;; ++seed) {
        engine::Random random;
        random.seed(seed);
        // The first draw has to be taken even though it is not tested here, because the growth
        // uses it to pick the furball before it draws the percentage.
        const double pick = random.nextUnit();
        if (static_cast<int>(random.nextUnit() * 100) == wanted) return {seed, pick};
    }
}

// Maps a unit draw to an index: 0.5 of 6 gives 3. A draw of exactly 1 would give `count`, one past
// the end, and wraps to 0.
int indexOf(double draw, int count) {
    const int index = static_cast<int>(draw * count);
    return index == count ? 0 : index;
}

class Collecting : public ShooterScenario {
protected:
    void SetUp() override {
        ShooterScenario::SetUp();
        engine::ArmatureStore::shared().addFile("Arm/collector.json");
        // The factory is static and is set before a test calls start, so the map built there gets
        // these rules.
        MapLayer::setRulesFactory([](MapLayer* m) {
            CollectorRules* rules = engine::make<CollectorRules>(m);
            // As a child of the map, the rules have their update run with the frames.
            m->addChild(rules);
            // The class has two bases, so the cast gives the address of the ShotRules part, and it
            // also makes that the lambda's return type.
            return static_cast<ShotRules*>(rules);
        });
    }
    // The factory would outlive this fixture and reach the tests of others, so it is reset.
    void TearDown() override {
        MapLayer::setRulesFactory(nullptr);
        ShooterScenario::TearDown();
    }

    // Level 1 up to the end of its opening scroll, when the collector appears.
    void open() {
        start(1, 0);
        ASSERT_EQ(map->collector(), nullptr);
        ASSERT_TRUE(runUntilReady());
        // The tests need the concrete class for its slots, tubes and base line, so the map's
        // collector is cast down and checked.
        collector = dynamic_cast<DownLayer*>(map->collector());
        ASSERT_NE(collector, nullptr);
        ASSERT_EQ(collector->parent(), map);
    }

    // The cast holds because the factory set in SetUp makes no other type of rules.
    CollectorRules* rules() const { return static_cast<CollectorRules*>(map->rules()); }

    // A collector of its own on the running map, for a test that needs a fresh one per case.
    DownLayer* freshCollector() {
        // Starts with empty slots. It joins the collectors already on the map rather than
        // replacing them.
        DownLayer* fresh = DownLayer::create(map);
        map->addChild(fresh);
        return fresh;
    }

    // While slots are free each call adds one blue furball, so a count of up to six gives that
    // many. Past six the calls would grow furballs instead.
    static void fill(DownLayer* down, int count) {
        for (int i = 0; i < count; ++i) down->addMaoQiu();
    }

    // The slot of a new furball is drawn at random, so a test that adds one has to look for it.
    static MaoQiu* firstFurball(const DownLayer* down) {
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            if (MaoQiu* furball = down->maoQiuAt(slot)) return furball;
        }
        return nullptr;
    }

    // The level of each slot, 0 for an empty one.
    static std::vector<int> levels(const DownLayer* down) {
        std::vector<int> out;
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            const MaoQiu* furball = down->maoQiuAt(slot);
            out.push_back(furball ? furball->getlevel() : 0);
        }
        return out;
    }

    // Searches the world's bodies for the one that points at this node, and gives null when there
    // is none.
    b2Body* bodyCarrying(const engine::Node* node) const {
        for (b2Body* body = map->world()->GetBodyList(); body; body = body->GetNext()) {
            if (nodeOf(body) == node) return body;
        }
        return nullptr;
    }

    // A red bubble falling as the rules drop one, let go at rest at `at`.
    Bubble* drop(Vec2 at) {
        LEVELDATA entry;
        entry.key = "red";
        Bubble* bubble = Bubble::create(entry, map);
        // The body must exist before fallBubble, which changes its filter and material and gives
        // it a push.
        bubble->initBody(map->world(), map->gridAnchorBody(), {20, 5}, true, ReadySlot::Waiting);
        map->bubbleLayer()->addChild(bubble, kZBubbleLayer);
        bubble->fallBubble();
        b2Body* body = bubble->GetBody();
        // Box2D works in metres, so the point is converted first.
        body->SetTransform(toMetres(at), 0);
        // The push from fallBubble varies in strength and direction. Clearing it makes the bubble
        // drop straight down from `at`, so where it lands is known.
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        return bubble;
    }

    // Runs frames until the HUD has `count` big scores (at most `limit` frames).
    bool runUntilScores(std::size_t count, int limit = 120) {
        // Stops at the limit, so a bubble that misses gives false instead of an endless loop.
        for (int i = 0; i < limit && hud->bigScores.size() < count; ++i) runner.runFrame();
        return hud->bigScores.size() >= count;
    }

    DownLayer* collector = nullptr;
};

// One expected picture. The z order also tells the purple jars apart, since they alone stand at 3.
struct JarPlace {
    int tag;
    Vec2 at;
    int zOrder;
};

// Half the green jar's 140 points plus 120 gives the bottom line 190; gold 180, purple 170 and
// green 160 points wide, packed by 0.8 around the centre x.
std::vector<JarPlace> expectedJars(float centreX) {
    // Tags 50001 to 50005 are the jars and 50011 to 50015 their rims. The rims are numbered from
    // left to right but the jars are not: from the left they run 50002, 50003, 50001, 50004,
    // 50005. Each rim shares its jar's place and is drawn in front at 5001.
    return {{50001, {centreX, 170}, 0},          {50003, {centreX - 130, 180}, 3},
            {50002, {centreX - 272, 170}, 0},    {50004, {centreX + 130, 180}, 3},
            {50005, {centreX + 272, 170}, 0},    {50013, {centreX, 170}, 5001},
            {50012, {centreX - 130, 180}, 5001}, {50011, {centreX - 272, 170}, 5001},
            {50014, {centreX + 130, 180}, 5001}, {50015, {centreX + 272, 170}, 5001}};
}

TEST_F(Collecting, JarsRimsAndTubesStandWhereThePictureWidthsPutThem) {
    open();
    EXPECT_FLOAT_EQ(collector->baseY(), 190);
    for (const JarPlace& jar : expectedJars(360)) {
        SCOPED_TRACE(jar.tag);
        engine::Node* picture = map->childByTag(jar.tag);
        ASSERT_NE(picture, nullptr);
        EXPECT_NEAR(picture->position().x, jar.at.x, 1e-3);
        EXPECT_NEAR(picture->position().y, jar.at.y, 1e-3);
        EXPECT_EQ(picture->zOrder(), jar.zOrder);
        EXPECT_EQ(picture->anchorPoint(), Vec2(0.5f, 0.5f));
        // A static body under the picture with the fixtures of its shape file: the inner ones
        // sense, the rims are solid.
        const b2Body* body = bodyCarrying(picture);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        // A metre in the physics world is 32 points on the screen.
        EXPECT_NEAR(body->GetPosition().x * 32, jar.at.x, 1e-3);
        EXPECT_NEAR(body->GetPosition().y * 32, jar.at.y, 1e-3);
        ASSERT_NE(body->GetFixtureList(), nullptr);
        const bool inner = jar.tag <= kTagJarLast;
        // Tags up to the last jar are the sensing jars; those above it are the solid rims.
        EXPECT_EQ(body->GetFixtureList()->IsSensor(), inner);
        // A rim has no tube, so the remaining checks are for jars.
        if (!inner) continue;
        const engine::Armature* tube = collector->tubeOf(jar.tag);
        ASSERT_NE(tube, nullptr);
        EXPECT_EQ(tube->parent(), map);
        EXPECT_EQ(tube->position(), picture->position());
        // The tube of a purple jar shares its z order of 3; the other tubes stand at 2, in front
        // of their jars at 0.
        EXPECT_EQ(tube->zOrder(), jar.zOrder == 3 ? 3 : 2);
        EXPECT_FALSE(tube->isPlaying());
    }
    for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
        EXPECT_EQ(collector->maoQiuAt(slot), nullptr);
    }
}

TEST_F(Collecting, WideScreenCentresTheJarsOnTheFieldNotTheWindow) {
    // Set before the level starts, so that the map is laid out for the wide window.
    useWideScreen();
    open();
    // With no shift this test would merely repeat the one above. The jars keep a centre of 360
    // because their positions are relative to the shifted map, not to the window.
    ASSERT_FLOAT_EQ(map->fieldShift(), 180);
    for (const JarPlace& jar : expectedJars(360)) {
        SCOPED_TRACE(jar.tag);
        const engine::Node* picture = map->childByTag(jar.tag);
        ASSERT_NE(picture, nullptr);
        EXPECT_NEAR(picture->position().x, jar.at.x, 1e-3);
    }
}

// The number written on a jar piece, or "" without one.
std::string writtenOn(const engine::Node* piece) {
    // The text of all labels on the piece is joined, so a number written twice would fail the
    // comparison instead of passing unnoticed.
    std::string text;
    for (const engine::Node* child : piece->children()) {
        if (auto* label = dynamic_cast<const engine::TextLabel*>(child)) text += label->text();
    }
    return text;
}

// A jar shows the points it scores, from the same numbers (the gold jar on its rim, which the
// purple jars do not cover).
TEST_F(Collecting, EachJarScoresAndShowsItsPointsAtItsTubeAndOtherTagsOnlySound) {
    open();
    const struct {
        int tag;
        int points;
        int writtenOn;
    } cases[] = {{50001, points::kGoldJar, 50013},
                 {50002, points::kGreenJar, 50002},
                 {50003, points::kPurpleJar, 50003},
                 {50004, points::kPurpleJar, 50004},
                 {50005, points::kGreenJar, 50005}};
    // The gold jar and the four rims other than its own stay blank, so no number appears twice.
    for (const int bare : {50001, 50011, 50012, 50014, 50015}) {
        EXPECT_EQ(writtenOn(map->childByTag(bare)), "") << bare;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(writtenOn(map->childByTag(c.writtenOn)), std::to_string(c.points));
        // The HUD keeps adding to its records, and the checks below compare them whole.
        hud->bigScores.clear();
        hud->sounds.clear();
        collector->playTubeBall(c.tag);
        EXPECT_EQ(hud->sounds, std::vector<std::string>{"bucket"});
        ASSERT_EQ(hud->bigScores.size(), 1u);
        EXPECT_EQ(hud->bigScores[0].points, c.points);
        EXPECT_EQ(hud->bigScores[0].at, collector->tubeOf(c.tag)->position());
        EXPECT_EQ(collector->tubeOf(c.tag)->currentMovement(), "tube_emit");
    }
    // A rim's tag, the number just below the first jar and zero: none has a tube to score at, yet
    // the bucket sound is still played.
    for (int tag : {50011, 50000, 0}) {
        SCOPED_TRACE(tag);
        hud->bigScores.clear();
        hud->sounds.clear();
        collector->playTubeBall(tag);
        EXPECT_EQ(hud->sounds, std::vector<std::string>{"bucket"});
        EXPECT_TRUE(hud->bigScores.empty());
    }
}

TEST_F(Collecting, BubblesFallingIntoTheCentreJarScoreAndATubeStillPlayingGoesOn) {
    open();
    engine::Armature* tube = collector->tubeOf(50001);
    int tubeStarts = 0;
    // Starts are counted because the name of the current movement cannot tell a restart from a
    // movement that simply goes on.
    tube->setMovementHandler(
        [&tubeStarts](engine::Armature*, engine::MovementEvent e, const std::string&) {
            if (e == engine::MovementEvent::Start) ++tubeStarts;
        });
    // The reference keeps the bubble alive after the gather pass takes it off its parent, so it
    // can still be checked.
    engine::RefPtr<Bubble> first = drop({360, 300});
    ASSERT_TRUE(runUntilScores(1));
    EXPECT_EQ(hud->bigScores[0].points, 1000);
    EXPECT_EQ(hud->bigScores[0].at, tube->position());
    EXPECT_EQ(hud->sounds.back(), "bucket");
    // Taken out of play by the gather pass.
    EXPECT_EQ(first->GetBody(), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(tube->isPlaying());

    // Let go lower than the first so that it lands within 20 frames, while the tube is still
    // playing.
    drop({360, 260});
    ASSERT_TRUE(runUntilScores(2, 20));
    EXPECT_EQ(hud->bigScores[1].points, 1000);
    EXPECT_TRUE(tube->isPlaying());
    // Long enough for the tube to play out. The second bubble scored, yet the count of starts
    // stays at 1.
    runner.runSeconds(0.6);
    EXPECT_EQ(tubeStarts, 1);
    EXPECT_FALSE(tube->isPlaying());
    // Once it has played out, the next bubble starts it again.
    collector->playTubeBall(50001);
    // The start is reported when a frame runs, not by the call itself.
    runner.runFrame();
    EXPECT_EQ(tubeStarts, 2);
}

TEST_F(Collecting, SixClearingShotsFillEverySlotWithABlueFurballInRandomOrder) {
    open();
    const int64_t seed = 11;
    std::vector<int> expected, free = {0, 1, 2, 3, 4, 5};
    // Repeats the collector's draws on a separate generator with the same seed. Each draw picks
    // among the slots still free: 0.5 of six takes slot 3 and leaves 0, 1, 2, 4, 5 for the next.
    engine::Random draws;
    draws.seed(seed);
    while (!free.empty()) {
        const int index = indexOf(draws.nextUnit(), static_cast<int>(free.size()));
        expected.push_back(free[index]);
        free.erase(free.begin() + index);
    }
    // Guards the choice of seed: if it gave the slots in plain order, the test could not tell
    // random filling from sequential.
    ASSERT_NE(expected, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Seeded after the level has opened, so draws made on the way there do not shift the sequence.
    engine::Random::shared().seed(seed);
    std::vector<int> order;
    for (int shot = 0; shot < MaoQiu::kSlotCount; ++shot) {
        // The slot just filled is found by comparing the levels before and after. A shot that
        // changed two slots would make the order longer than expected.
        const std::vector<int> before = levels(collector);
        collector->addMaoQiu();
        const std::vector<int> after = levels(collector);
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            if (before[slot] != after[slot]) order.push_back(slot);
        }
    }
    EXPECT_EQ(order, expected);
    for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        MaoQiu* furball = collector->maoQiuAt(slot);
        ASSERT_NE(furball, nullptr);
        EXPECT_EQ(furball->parent(), collector);
        EXPECT_EQ(furball->getlevel(), 1);
        EXPECT_EQ(furball->holder()->tag(), kTagFurball);
        EXPECT_EQ(furball->holder()->position(), MaoQiu::slotPosition(slot));
        ASSERT_NE(furball->armature(), nullptr);
        EXPECT_EQ(furball->armature()->armatureName(), "maoqiu_lan");
        EXPECT_EQ(furball->armature()->tag(), 1);
        EXPECT_EQ(furball->armature()->zOrder(), 2);
        EXPECT_EQ(furball->armature()->currentMovement(), "maoqiu_lan_Add");
        // A static ball of 12 points that only falling bubbles bounce off.
        b2Body* body = furball->body();
        ASSERT_NE(body, nullptr);
        // A furball's body points at its holder, whereas a bubble's body points at its armature.
        EXPECT_EQ(nodeOf(body), furball->holder());
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_EQ(toPoints(body->GetPosition()), MaoQiu::slotPosition(slot));
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius * 32, 12);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.8f);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.2f);
        EXPECT_FALSE(fixture->IsSensor());
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0004);
        // The mask leaves out bit 0x0002, the category of hanging and ready bubbles, and keeps
        // 0x0004, that of falling ones.
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFD);
    }
}

TEST_F(Collecting, WithEverySlotTakenAClearingShotGrowsOneFurballByTheDraws) {
    // Without waiting for the opening scroll, since this test makes its own collectors.
    start(1);
    // p <= 10 is 11 draws in 100.
    const struct {
        const char* name;
        int startLevel;  // of all six
        int percentage;
        int grownTo;  // 0: nothing changes
        const char* movement;
    } cases[] = {
        {"blue, 0: red at once", 1, 0, 3, "maoqiu_hong_Add02"},
        {"blue, 10: red at once", 1, 10, 3, "maoqiu_hong_Add02"},
        {"blue, 11: yellow", 1, 11, 2, "maoqiu_huang_Add"},
        {"blue, 99: yellow", 1, 99, 2, "maoqiu_huang_Add"},
        {"yellow, 10: red", 2, 10, 3, "maoqiu_hong_Add"},
        {"yellow, 11: nothing", 2, 11, 0, nullptr},
        {"red: nothing", 3, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownLayer* down = freshCollector();
        fill(down, MaoQiu::kSlotCount);
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            // New furballs are at level 1, so yellow takes one step and red two.
            for (int level = 1; level < c.startLevel; ++level) down->maoQiuAt(slot)->addLevel();
        }
        const GrowthDraws draws = seedForPercentage(c.percentage);
        // The shared generator now gives the two draws found above: the first picks the furball,
        // the second is the percentage.
        engine::Random::shared().seed(draws.seed);
        down->addMaoQiu();
        // The whole row of levels is compared, so growth in the wrong slot or in a second one
        // fails too.
        std::vector<int> expected(MaoQiu::kSlotCount, c.startLevel);
        if (c.grownTo) {
            const int slot = indexOf(draws.pick, MaoQiu::kSlotCount);
            expected[slot] = c.grownTo;
            EXPECT_EQ(down->maoQiuAt(slot)->armature()->currentMovement(), c.movement);
        }
        EXPECT_EQ(levels(down), expected);
    }
}

TEST_F(Collecting, AShotThatClearsNothingRemovesARedFurballFirstThenYellowThenBlue) {
    start(1);
    const struct {
        const char* name;
        std::vector<int> levels;  // of the furballs added, in the order they were added
        int removedLevel;         // 0: nothing to remove
    } cases[] = {
        {"reds among others", {3, 1, 2, 3, 3, 2}, 3},
        {"yellows and blues", {1, 2, 1, 2}, 2},
        {"blues only", {1, 1}, 1},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownLayer* down = freshCollector();
        fill(down, static_cast<int>(c.levels.size()));
        std::vector<MaoQiu*> candidates;  // in slot order
        int added = 0;
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            // The draws decide which slots are taken, so the case's levels are handed out over the
            // occupied ones from the lowest slot up.
            if (MaoQiu* furball = down->maoQiuAt(slot)) furball->setlevel(c.levels[added++]);
        }
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            MaoQiu* furball = down->maoQiuAt(slot);
            if (furball && furball->getlevel() == c.removedLevel) candidates.push_back(furball);
        }
        const int64_t seed = 5;
        engine::Random draws;
        draws.seed(seed);
        // Works out the furball to expect with the same single draw, made over the candidates in
        // slot order. The reference keeps it alive after it leaves the collector, and it stays
        // null when there is nothing to remove.
        engine::RefPtr<MaoQiu> removed =
            candidates.empty()
                ? nullptr
                : candidates[indexOf(draws.nextUnit(), static_cast<int>(candidates.size()))];
        // A bounce pending on another furball is dropped too, so that this frame's furball
        // pass never scores off the collector while it changes.
        Bubble* bubble = drop({360, 2000});
        // Finds one furball that is not due to be removed and lists a contact for it by hand,
        // since the bubble is far above the jars.
        for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
            MaoQiu* other = down->maoQiuAt(slot);
            if (!other || other == removed.get()) continue;
            map->contactListener()->furballList.push_back(
                {bubble->GetBody()->GetFixtureList(), other->body()->GetFixtureList()});
            break;
        }
        hud->sounds.clear();
        // Seeded last, so that nothing drawn while the case was set up can change which furball is
        // picked.
        engine::Random::shared().seed(seed);
        down->deleteMaoQiu();

        EXPECT_TRUE(map->contactListener()->furballList.empty());
        // Removing a red furball has a sound of its own; removing a yellow or blue one is silent.
        EXPECT_EQ(hud->sounds, c.removedLevel == 3 ? std::vector<std::string>{"furball removed"}
                                                   : std::vector<std::string>{});
        // Taken out of play so that it does not fall into the cases that follow.
        bubble->removeBubble2();
        if (!removed) continue;
        // The slot is free at once, although the furball is still on screen playing its removal.
        EXPECT_EQ(down->maoQiuAt(removed->slot()), nullptr);
        int left = 0;
        for (int level : levels(down)) left += level != 0;
        EXPECT_EQ(left, static_cast<int>(c.levels.size()) - 1);
        // The body goes at once, the furball when its removal has played.
        EXPECT_EQ(removed->body(), nullptr);
        // Put together from the name of the armature the furball has, so the check holds whatever
        // its colour.
        EXPECT_EQ(removed->armature()->currentMovement(),
                  removed->armature()->armatureName() + "_Remove");
        EXPECT_EQ(removed->parent(), down);
        runner.runSeconds(0.3);
        EXPECT_EQ(removed->parent(), nullptr);
    }
}

TEST_F(Collecting, FurballMovementsEndInTheirStaticLoopAfterTheFirstEndNotTheStart) {
    start(1);
    DownLayer* down = freshCollector();
    down->addMaoQiu();
    MaoQiu* furball = firstFurball(down);
    ASSERT_NE(furball, nullptr);
    // The cases build on one another and cannot be reordered: one furball goes from blue to yellow
    // to red, and the last case asks a red one to grow further.
    const struct {
        const char* name;
        void (*act)(MaoQiu*);
        const char* playing;
        const char* after;
    } cases[] = {
        {"creation", [](MaoQiu*) {}, "maoqiu_lan_Add", "maoqiu_lan_Static"},
        {"hit", [](MaoQiu* f) { f->playHit(); }, "maoqiu_lan_Hit", "maoqiu_lan_Static"},
        {"to yellow", [](MaoQiu* f) { f->addLevel(); }, "maoqiu_huang_Add", "maoqiu_huang_Static"},
        {"yellow to red", [](MaoQiu* f) { f->changeToHong(); }, "maoqiu_hong_Add",
         "maoqiu_hong_Static"},
        {"red stays red", [](MaoQiu* f) { f->addLevel(); }, "maoqiu_hong_Static",
         "maoqiu_hong_Static"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(furball);
        runner.runFrame();  // the start
        EXPECT_EQ(furball->armature()->currentMovement(), c.playing);
        // Long enough for the movement to end, after which the static loop of the current colour
        // must have taken over.
        runner.runSeconds(0.35);
        EXPECT_EQ(furball->armature()->currentMovement(), c.after);
        EXPECT_EQ(furball->holder()->childByTag(1), furball->armature());
    }
    EXPECT_EQ(furball->getlevel(), 3);
    // Without its body, a furball asked to drop it leaves at once.
    engine::RefPtr<MaoQiu> keep(furball);
    // The first call drops the body and leaves the furball in place. The second finds no body and
    // takes it off its parent, which is why a reference is held.
    furball->removeBody();
    EXPECT_EQ(furball->body(), nullptr);
    EXPECT_EQ(furball->parent(), down);
    furball->removeBody();
    EXPECT_EQ(furball->parent(), nullptr);
}

TEST_F(Collecting, EachBounceOfOneBubbleScoresMoreAndTheFourthDoubles) {
    start(1);
    DownLayer* down = freshCollector();
    down->addMaoQiu();
    MaoQiu* furball = firstFurball(down);
    ASSERT_NE(furball, nullptr);
    Bubble* bubble = drop({360, 2000});
    // Called directly instead of through physics, so the number of bounces is exact.
    for (int bounce = 0; bounce < 5; ++bounce) furball->addScore(bubble);
    EXPECT_EQ(bubble->getNum(), 5);
    ASSERT_EQ(hud->bigScores.size(), 5u);
    // Bounce n of a blue furball is worth n times 10, doubled from the fourth on: 3 gives 30, 4
    // gives 40 * 2 = 80 and 5 gives 50 * 2 = 100.
    const int points[] = {10, 20, 30, 80, 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hud->bigScores[i].points, points[i]);
        EXPECT_EQ(hud->bigScores[i].at, furball->holder()->position());
    }
    EXPECT_EQ(hud->furballsHit, std::vector<MaoQiu*>(5, furball));
    EXPECT_EQ(furball->armature()->currentMovement(), "maoqiu_lan_Hit");

    // The first bounce by level and combo count: more from a combo of 5.
    const struct {
        // A combo of 5 or more raises the base from 10 to 25 for blue, 25 to 50 for yellow and 50
        // to 100 for red. Level 4 has no points, and its bounce is still reported, with 0.
        int level, combo, points;
    } cases[] = {{1, 4, 10}, {1, 5, 25},  {2, 0, 25}, {2, 5, 50},
                 {3, 0, 50}, {3, 9, 100}, {4, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", combo " << c.combo);
        furball->setlevel(c.level);
        rules()->comboCount = c.combo;
        // The count of bounces is kept on the bubble, so a used one would multiply the points; a
        // new one scores its first bounce.
        Bubble* fresh = drop({360, 2000});
        hud->bigScores.clear();
        furball->addScore(fresh);
        ASSERT_EQ(hud->bigScores.size(), 1u);
        EXPECT_EQ(hud->bigScores[0].points, c.points);
    }
}

TEST_F(Collecting, AFallingBubbleBouncesOffAFurballAndScores) {
    open();
    collector->addMaoQiu();
    MaoQiu* furball = firstFurball(collector);
    ASSERT_NE(furball, nullptr);
    // Let go 60 points straight above the furball, so the real physics and the furball pass have
    // to bring about the score.
    engine::RefPtr<Bubble> bubble = drop(furball->holder()->position() + Vec2(0, 60));
    ASSERT_TRUE(runUntilScores(1, 60));
    EXPECT_EQ(hud->bigScores[0].points, 10);
    EXPECT_EQ(bubble->getNum(), 1);
    EXPECT_EQ(hud->furballsHit, std::vector<MaoQiu*>{furball});
    // A bounce leaves the bubble in play with its body, unlike a fall into a jar.
    ASSERT_NE(bubble->GetBody(), nullptr);
    EXPECT_GT(bubble->GetBody()->GetLinearVelocity().y, 0);  // on its way back up
}

}  // namespace
}  // namespace game
