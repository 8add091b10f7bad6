// Registering armature files by content path, and what unknown names do.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/armature/armature_reader.h"
#include "tests/engine/armature/armature_fixture.h"

namespace engine::test {
namespace {

class ArmatureStoreTest : public ArmatureFixture {};

TEST_F(ArmatureStoreTest, RegisteringAFileTwiceIsHarmless) {
    auto before = ArmatureStore::shared().find("clock");
    auto& log = captureLog();
    EXPECT_TRUE(ArmatureStore::shared().addFile("effects.json"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ArmatureStore::shared().find("clock"), before);  // not read again
}

TEST_F(ArmatureStoreTest, TheFirstFileToDefineANameKeepsIt) {
    auto& log = captureLog();
    ASSERT_TRUE(ArmatureStore::shared().addFile("more.json"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"clock\" in \"more.json\" is already registered"), std::string::npos);
    EXPECT_EQ(Armature::create("clock")->boneCount(), 1u);
    EXPECT_NE(Armature::create("extra"), nullptr);
}

TEST_F(ArmatureStoreTest, UnknownNamesYieldNothingAndChangeNothing) {
    auto& log = captureLog();
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no armature \"nobody\""), std::string::npos);

    Armature* clock = addArmature("clock");
    EXPECT_EQ(clock->bone("nobody"), nullptr);
    EventRecorder recorder;
    recorder.listen(clock);
    recorder.restart();
    clock->play("tick");
    runner_.runFrames(5);
    log.clear();
    EXPECT_FALSE(clock->play("nowhere"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"clock\" has no movement \"nowhere\""), std::string::npos);
    EXPECT_EQ(clock->currentMovement(), "tick");
    runner_.runFrames(6);
    EXPECT_EQ(recorder.lines().back(), "10 second@10");  // "tick" goes on undisturbed
}

TEST_F(ArmatureStoreTest, MissingOrRefusedFilesLogOneLine) {
    for (const char* path : {"absent.json", "../effects.json", "/etc/passwd", ""}) {
        SCOPED_TRACE(path);
        auto& log = captureLog();
        log.clear();
        EXPECT_FALSE(ArmatureStore::shared().addFile(path));
        EXPECT_EQ(log.size(), 1u);
        EXPECT_FALSE(ArmatureStore::shared().hasFile(path));
    }
}

TEST_F(ArmatureStoreTest, MalformedFilesRegisterNothing) {
    struct MalformedCase {
        const char* file;
        const char* reason;  // part of the logged line
    };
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
        auto& log = captureLog();
        log.clear();
        std::string path = std::string("malformed/") + c.file;
        EXPECT_FALSE(ArmatureStore::shared().addFile(path));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("\"" + path + "\" is malformed"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.reason), std::string::npos) << log[0];
        EXPECT_FALSE(ArmatureStore::shared().hasFile(path));
        EXPECT_EQ(ArmatureStore::shared().find("x"), nullptr);
        EXPECT_EQ(ArmatureStore::shared().find("good"), nullptr);  // a file is taken whole
    }
}

TEST_F(ArmatureStoreTest, AnOversizedFileIsNotRead) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("armature_store_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "big.json", std::ios::binary);
        out << "{\"armatures\": [" << std::string(ArmatureLimits::kFileBytes, ' ') << "]}";
    }
    FileAccess::shared().setContentRoot(folder.string());
    auto& log = captureLog();
    EXPECT_FALSE(ArmatureStore::shared().addFile("big.json"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("larger than"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
