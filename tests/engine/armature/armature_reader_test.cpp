// The reader's bounds: files at a limit are read, one past it are refused, and no shape of
// damaged text brings it down.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/armature/armature_reader.h"

namespace engine::test {
namespace {

using Limits = ArmatureLimits;

// Joins the texts of items 0 to count - 1 with commas, as inside a JSON list. A count of 0 gives
// an empty text, so the caller's brackets form an empty list.
std::string repeated(std::size_t count, const std::function<std::string(std::size_t)>& item) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + item(i);
    return text;
}

// One armature with `bones` bones and one movement of `duration` frames carrying `events`
// events and `keyframes` keyframes on its first bone.
std::string armatureFile(std::size_t bones, int duration, std::size_t events,
                         std::size_t keyframes) {
    // Names are numbered because two bones with the same name are refused, which would hide the
    // limit under test.
    auto bone = [](std::size_t i) { return "{\"name\": \"b" + std::to_string(i) + "\"}"; };
    // All events sit on frame 0, so their number can grow to the limit even in a movement one
    // frame long.
    auto event = [](std::size_t i) { return "{\"frame\": 0, \"name\": \"e\"}"; };
    // Keyframe frames must increase, so each takes its own index: 0, 1, 2 and so on.
    auto key = [](std::size_t i) { return "{\"frame\": " + std::to_string(i) + "}"; };
    return "{\"armatures\": [{\"name\": \"a\", \"bones\": [" + repeated(bones, bone) +
           "], \"movements\": [{\"name\": \"m\", \"duration\": " + std::to_string(duration) +
           ", \"events\": [" + repeated(events, event) + "], \"keyframes\": {\"b0\": [" +
           repeated(keyframes, key) + "]}}]}]}";
}

std::string fileOfArmatures(std::size_t count) {
    return "{\"armatures\": [" +
           repeated(count,
                    [](std::size_t i) {
                        // The smallest armature that is accepted: one bone and an empty movement
                        // list. The list has to be there, since leaving it out is an error of its
                        // own.
                        return "{\"name\": \"a" + std::to_string(i) +
                               "\", \"bones\": [{\"name\": \"b\"}], \"movements\": []}";
                    }) +
           "]}";
}

std::string fileOfMovements(std::size_t count) {
    return "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\"}], \"movements\": [" +
           repeated(count,
                    [](std::size_t i) {
                        // A movement needs only a name and a duration; events and keyframes may be
                        // left out.
                        return "{\"name\": \"m" + std::to_string(i) + "\", \"duration\": 1}";
                    }) +
           "]}]}";
}

TEST(ArmatureReader, CountsAtTheLimitAreReadAndOnePastAreRefused) {
    const int d = Limits::kDuration;
    struct LimitCase {
        const char* what;
        std::string atLimit;
        std::string pastLimit;
        // Part of the error expected for the text past the limit. The numbers are written out, so
        // changing a limit means changing its reason here too.
        const char* reason;
    };
    // Each row pushes one count past its limit and keeps the others small, so that only the named
    // check can refuse the file. The keyframe row uses the longest duration to leave room for
    // frames 0 to 1024.
    const LimitCase cases[] = {
        {"armatures", fileOfArmatures(Limits::kArmatures), fileOfArmatures(Limits::kArmatures + 1),
         "\"armatures\" must be a list of 1 to 64"},
        {"bones", armatureFile(Limits::kBones, 1, 0, 1), armatureFile(Limits::kBones + 1, 1, 0, 1),
         "\"bones\" must be a list of 1 to 128"},
        {"movements", fileOfMovements(Limits::kMovements), fileOfMovements(Limits::kMovements + 1),
         "\"movements\" must be a list of 0 to 256"},
        {"events", armatureFile(1, 1, Limits::kEvents, 1),
         armatureFile(1, 1, Limits::kEvents + 1, 1), "\"events\" must be a list of at most 128"},
        {"keyframes", armatureFile(1, d, 0, Limits::kKeyframes),
         armatureFile(1, d, 0, Limits::kKeyframes + 1), "list of 1 to 1024"},
        {"duration", armatureFile(1, d, 0, 1), armatureFile(1, d + 1, 0, 1),
         "\"duration\" must be a whole number from 0 to 36000"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ArmatureData> armatures;
        std::string error;
        EXPECT_TRUE(readArmatureFile(c.atLimit, armatures, error)) << error;
        EXPECT_FALSE(armatures.empty());
        // The vector still holds what the good text gave. A refused read has to empty it, so that
        // a caller cannot mistake old armatures for new ones.
        EXPECT_FALSE(readArmatureFile(c.pastLimit, armatures, error));
        EXPECT_TRUE(armatures.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ArmatureReader, DamagedTextIsRefusedWithoutHarm) {
    // The cases are empty text, a million nested lists, which would exhaust the stack of a parser
    // that recurses without a bound, a number too large for a double, and a name one character
    // over the limit.
    const std::string cases[] = {
        "",
        std::string(1000000, '[') + std::string(1000000, ']'),  // nesting far past any stack
        "{\"armatures\": [{\"name\": \"a\", \"bones\": [{\"name\": \"b\", \"position\": [1e400, "
        "0]}]",
        "{\"armatures\": [{\"name\": \"" + std::string(Limits::kTextLength + 1, 'n') + "\"}]}",
    };
    for (const std::string& text : cases) {
        // One of the texts is two million characters long, so the trace shows only its start.
        SCOPED_TRACE(text.substr(0, 60));
        std::vector<ArmatureData> armatures;
        std::string error;
        EXPECT_FALSE(readArmatureFile(text, armatures, error));
        // A refusal must say why, whatever the damage.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine::test
