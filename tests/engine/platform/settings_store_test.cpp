#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `body` in a child process that ends with `_exit`, as a game process that stops without
// any clean-up would.
template <typename Body>
void inChildProcess(Body body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
}

// A forked child hangs in user-mode emulation (qemu-user), where the cross builds run their
// tests; there the process tests run natively only.
#ifdef BUBBLE_TESTS_UNDER_EMULATION
#define SKIP_WHERE_FORK_HANGS() GTEST_SKIP() << "fork hangs under user-mode emulation"
#else
#define SKIP_WHERE_FORK_HANGS()
#endif

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/bubble-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/nested/data";  // flush creates missing folders
        store().setDataFolder(folder_);
    }
    void TearDown() override {
        Log::setSink(nullptr);
        std::system(("rm -rf '" + folder_.substr(0, folder_.size() - 12) + "'").c_str());
    }
    SettingsStore& store() { return SettingsStore::shared(); }
    std::string folder_;
};

TEST_F(SettingsStoreTest, ValuesSurviveAProcessRestartWithTheirTypes) {
    SKIP_WHERE_FORK_HANGS();
    inChildProcess([&] {
        store().setString("name", "MTIzNDU=");
        store().setString("empty", "");
        store().setString("quote", "a \"b\"\n\\c");
        store().setBool("music", true);
        store().setInt("coins", -2147483647 - 1);
        store().setFloat("volume", 0.35f);
        store().flush();
    });
    store().setDataFolder(folder_);  // what the restarted game reads

    EXPECT_EQ(store().getString("name"), "MTIzNDU=");
    EXPECT_TRUE(store().contains("empty"));
    EXPECT_EQ(store().getString("empty", "fallback"), "");
    EXPECT_EQ(store().getString("quote"), "a \"b\"\n\\c");
    EXPECT_TRUE(store().getBool("music"));
    EXPECT_EQ(store().getInt("coins"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(store().getFloat("volume"), 0.35f);
}

TEST_F(SettingsStoreTest, MissingKeysAndStringEntriesGiveTheFallback) {
    store().setString("text", "12");
    EXPECT_EQ(store().getInt("text", 7), 7);
    EXPECT_EQ(store().getInt("absent", 9), 9);
    EXPECT_FALSE(store().getBool("absent"));
    EXPECT_EQ(store().getString("absent", "x"), "x");
    store().remove("text");
    EXPECT_FALSE(store().contains("text"));
}

TEST_F(SettingsStoreTest, ChangesWithoutFlushAreLostWhenTheProcessDies) {
    SKIP_WHERE_FORK_HANGS();
    store().setInt("level", 3);
    ASSERT_TRUE(store().flush());
    inChildProcess([&] {
        store().setInt("level", 4);  // the game is killed before it flushes
    });
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 3);
}

TEST_F(SettingsStoreTest, ALeftOverTemporaryFileFromAnInterruptedWriteIsIgnored) {
    store().setInt("level", 5);
    ASSERT_TRUE(store().flush());
    writeFile(store().filePath() + ".tmp", "{\"version\":1,\"entr");  // died mid-write

    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 5);
    store().setInt("level", 6);
    ASSERT_TRUE(store().flush());
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("level"), 6);
}

TEST_F(SettingsStoreTest, DamagedFileIsLoggedReadAsEmptyAndKeptUntilTheNextFlush) {
    const std::string damaged[] = {
        "{\"version\":1,\"entries\":{\"level\":{\"int\":",  // truncated
        "not json at all",
        "[1,2,3]",
        std::string("\0\0\0\0", 4),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        store().flush();  // makes the folder
        writeFile(store().filePath(), bytes);
        std::string logged;
        Log::setSink([&](const std::string& line) { logged += line; });

        store().setDataFolder(folder_);
        EXPECT_NE(logged.find("damaged"), std::string::npos);
        EXPECT_FALSE(store().contains("level"));
        store().setInt("unsaved", 1);
        EXPECT_EQ(readFile(store().filePath()), bytes);  // untouched until flush
        Log::setSink(nullptr);
    }
    ASSERT_TRUE(store().flush());
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("unsaved"), 1);
}

TEST_F(SettingsStoreTest, EntriesOfTheWrongShapeAreSkippedAndTheRestKept) {
    store().flush();
    writeFile(store().filePath(),
              "{\"version\":1,\"entries\":{\"good\":{\"int\":4},\"bad\":{\"int\":\"x\"},"
              "\"odd\":7,\"other\":{\"colour\":1}}}");
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("good"), 4);
    EXPECT_FALSE(store().contains("bad"));
    EXPECT_FALSE(store().contains("odd"));
    EXPECT_FALSE(store().contains("other"));
}

TEST_F(SettingsStoreTest, AFailedFlushReportsFalseAndKeepsTheOldFile) {
    store().setInt("level", 2);
    ASSERT_TRUE(store().flush());
    const std::string before = readFile(store().filePath());
    // A folder where the temporary file should go makes the write fail.
    ASSERT_EQ(mkdir((store().filePath() + ".tmp").c_str(), 0755), 0);

    store().setInt("level", 3);
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(readFile(store().filePath()), before);
    rmdir((store().filePath() + ".tmp").c_str());
}

}  // namespace
}  // namespace engine
