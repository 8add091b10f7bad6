// Registering armature files by content path, and what unknown names do.

#include <filesystem>
#include <fstream>

#include "engine/armature/armature_reader.h"
#include "tests/engine/armature/armature_fixture.h"

namespace engine::test {
namespace {

class ArmatureStoreTest : public ArmatureFixture {};

TEST_F(ArmatureStoreTest, RegisteringAFileTwiceIsHarmless) {
    // Kept to compare with the lookup after the second addFile; a second reading would put other
    // data in its place or log the names as taken.
    auto before = ArmatureStore::shared().find("clock");
    LogCapture log;
    EXPECT_TRUE(ArmatureStore::shared().addFile("effects.json"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ArmatureStore::shared().find("clock"), before);  // not read again
}

TEST_F(ArmatureStoreTest, TheFirstFileToDefineANameKeepsIt) {
    LogCapture log;
    // A clash over one name does not fail the file: addFile still succeeds, and the names that
    // were free are registered, as "extra" shows below.
    ASSERT_TRUE(ArmatureStore::shared().addFile("more.json"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("\"clock\" in \"more.json\" is already registered"), 1);
    // SetUp registered "clock" from effects.json first, so that is the one created here.
    EXPECT_EQ(Armature::create("clock")->boneCount(), 1u);
    EXPECT_NE(Armature::create("extra"), nullptr);
}

TEST_F(ArmatureStoreTest, UnknownNamesYieldNothingAndChangeNothing) {
    LogCapture log;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("no armature \"nobody\""), 1);

    Armature* clock = addArmature("clock");
    EXPECT_EQ(clock->bone("nobody"), nullptr);
    EventRecorder recorder;
    recorder.listen(clock);
    recorder.restart();
    clock->play("tick");
    // Frames 0 to 4 run, which leaves "tick" midway when the unknown movement is asked for.
    runner.runFrames(5);
    EXPECT_FALSE(clock->play("nowhere"));
    // One line for the unknown armature and one for the unknown movement. Asking for an unknown
    // bone returned null and logged nothing.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("\"clock\" has no movement \"nowhere\""), 1);
    EXPECT_EQ(clock->currentMovement(), "tick");
    // Frames 5 to 10 run. Had the failed play stopped or restarted "tick", its events of frame 10
    // would not arrive now.
    runner.runFrames(6);
    EXPECT_EQ(recorder.lines().back(), "10 second@10");  // "tick" goes on undisturbed
}

TEST_F(ArmatureStoreTest, MissingOrRefusedFilesLogOneLine) {
    // The paths are a file that does not exist, one that climbs out of the content root, an
    // absolute one and an empty one. Each is refused the same way.
    for (const char* path : {"absent.json", "../effects.json", "/etc/passwd", ""}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(ArmatureStore::shared().addFile(path));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_FALSE(ArmatureStore::shared().hasFile(path));
    }
}

TEST_F(ArmatureStoreTest, MalformedFilesRegisterNothing) {
    struct MalformedCase {
        const char* file;
        const char* reason;  // part of the logged line
    };
    // The reasons name the place as well as the rule, such as the bone, event or keyframe by its
    // index from 0. In the last row the refusal comes from the armature "bad", and the lookup of
    // "good" below checks that nothing else from a refused file stays registered.
    const MalformedCase cases[] = {
        {"bad_json.json", "not JSON"},
        {"not_an_object.json", "the file must hold one object"},
        {"no_armatures.json", "\"armatures\" must be a list of 1 to 64 entries"},
        {"bone_without_name.json", "bone 0: no \"name\""},
        {"no_movements.json", "no \"movements\""},
        {"no_duration.json", "movement \"m\": no \"duration\""},
        {"negative_duration.json", "\"duration\" must be a whole number from 0 to 36000"},
        {"text_duration.json", "\"duration\" must be a whole number"},
        {"event_after_end.json", "event 0: \"frame\" must be a whole number from 0 to 30"},
        {"keyframes_not_increasing.json", "keyframe 1: frames must increase"},
        {"keyframes_for_unknown_bone.json", "keyframes for unknown bone \"ghost\""},
        {"negative_size.json", "\"size\" must be two numbers from 0 to 100000"},
        {"two_bones_one_name.json", "two bones named \"b\""},
        {"good_then_huge_duration.json", "armature \"bad\", movement \"m\""},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        std::string path = std::string("malformed/") + c.file;
        EXPECT_FALSE(ArmatureStore::shared().addFile(path));
        // An assertion rather than an expectation, because the next lines index the first log
        // entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("\"" + path + "\" is malformed"), std::string::npos)
            << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
        EXPECT_FALSE(ArmatureStore::shared().hasFile(path));
        EXPECT_EQ(ArmatureStore::shared().find("x"), nullptr);
        EXPECT_EQ(ArmatureStore::shared().find("good"), nullptr);  // a file is taken whole
    }
}

TEST_F(ArmatureStoreTest, AnOversizedFileIsNotRead) {
    // Unique to this process: builds side by side run their tests at the same time.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("armature_big_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The stream lives in its own block, so it is flushed and closed before the store opens
        // the file.
        std::ofstream out(folder / "big.json", std::ios::binary);
        // The spaces alone fill the limit, and the 17 characters around them put the file past it.
        out << "{\"armatures\": [" << std::string(ArmatureLimits::kFileBytes, ' ') << "]}";
    }
    // The fixture's TearDown puts the earlier content root back.
    files().setContentRoot(folder.string());
    LogCapture log;
    EXPECT_FALSE(ArmatureStore::shared().addFile("big.json"));
    EXPECT_EQ(log.lines().size(), 1u);
    // An empty armature list would be refused as well, so the logged reason is what proves that
    // the size check acted.
    EXPECT_EQ(log.count("is larger than 4194304 bytes"), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
