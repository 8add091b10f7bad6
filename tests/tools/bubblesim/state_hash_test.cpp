// The state and physics hashes of bubblesim's shot lines: their byte layouts and FNV-1a 64.
#include "tools/bubblesim/state_hash.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cstring>
#include <string>

#include "game/core/map_layer.h"
#include "tests/tools/bubblesim/sim_fixture.h"
#include "tools/bubblesim/game_run.h"
#include "tools/bubblesim/level_play.h"
#include "tools/bubblesim/settings_folder.h"

namespace bubblesim {
namespace {

// FNV-1a is fixed by published test values, so hashes stay comparable between builds. HexDigits
// must keep leading zeros: 0x1f comes out as sixteen digits, not as "1f".
TEST(StateHashTest, Fnv1a64OfKnownTexts) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ULL);
    EXPECT_EQ(HexDigits(0xaf63dc4c8601ec8cULL), "af63dc4c8601ec8c");
    EXPECT_EQ(HexDigits(0x1f), "000000000000001f");
}

// Spells out the four bytes lowest first by shifting, so the expected text is the same on any
// host: 5 gives 05 00 00 00.
std::string u32(uint32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(char((value >> shift) & 0xFF));
    return bytes;
}

// The length goes before the characters, so neighbouring texts cannot run together: "red" takes 7
// bytes, 03 00 00 00 and then r, e, d.
std::string text(const std::string& value) {
    return u32(static_cast<uint32_t>(value.size())) + value;
}

TEST(StateHashTest, BytesOfABoardWithOneBubble) {
    SimContent content;
    SettingsFolder settings("");
    RunOptions options;
    options.level = 3;  // one red at (0, 0); the launcher loads red; 5 shots
    std::ostringstream out;
    GameRun run(options, settings.path());
    ASSERT_NE(run.map(), nullptr);
    LevelPlay level(run, out);
    ASSERT_TRUE(level.settle());

    std::string expected = text("red");
    // Cell 0 is the red above, so the count starts at 1. A free cell is a bare zero word, the same
    // bytes as a text of length 0.
    for (int cell = 1; cell < 11 * 100 + 10 * 100; ++cell) expected += u32(0);
    expected += u32(0) + u32(5) + u32(0);  // score, shots left, combo
    expected += text("red") + text("red");
    game::Scoreboard board = level.scoreboard();
    EXPECT_EQ(CanonicalState(*run.map(), board), expected);
    board.score = -2;  // two's complement, little-endian
    // The score begins 26 bytes before the end: three words of 4 bytes, then two "red" texts of 7.
    // -2 is 0xfffffffe, hence fe first.
    EXPECT_EQ(CanonicalState(*run.map(), board).substr(expected.size() - 26, 4),
              std::string("\xfe\xff\xff\xff", 4));
}

// Copies the float's bit pattern instead of converting its value, so -0.0f (00 00 00 80) stays
// distinct from 0.
std::string bits(float value) {
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return u32(word);
}

TEST(StateHashTest, PhysicsBytesOfEveryBodyNewestFirst) {
    b2World world(b2Vec2(0, 0));
    EXPECT_EQ(CanonicalPhysics(world), "");
    b2BodyDef resting;
    resting.position.Set(1.5f, -2);
    resting.angle = 0.25f;
    world.CreateBody(&resting);
    b2BodyDef moving;
    moving.type = b2_dynamicBody;
    moving.position.Set(-0.0f, 3);
    moving.linearVelocity.Set(4, -5.5f);
    moving.angularVelocity = 0.1f;
    world.CreateBody(&moving);

    // Box2D puts a new body at the head of its list, so the moving one comes first. Each body
    // takes six words: position x and y, angle, linear velocity x and y, angular velocity.
    const std::string expected = bits(-0.0f) + bits(3) + bits(0) + bits(4) + bits(-5.5f) +
                                 bits(0.1f) + bits(1.5f) + bits(-2) + bits(0.25f) + bits(0) +
                                 bits(0) + bits(0);
    EXPECT_EQ(CanonicalPhysics(world), expected);
}

}  // namespace
}  // namespace bubblesim
