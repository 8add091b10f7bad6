/*
 * Tests how content paths are checked, looked up and read. A path is first judged by its text,
 * then tried in each search path and at last in the root, and reading adds limits on the kind and
 * size of file. The fixture reads prepared folders whose files name the place they came from, so
 * the text read tells which folder won.
 */
#include "engine/content/file_access.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <string>

#include "support/log_capture.h"
#include "support/temp_content.h"

namespace engine {
namespace {

TEST(FileAccess, OnlyPathsInsideTheRootAreSafe) {
    struct Case {
        std::string path;
        bool safe;
    };
    // Two dots are refused where they form a whole path component, with the backslash counted as a
    // separator too; inside a longer name they are harmless.
    const Case cases[] = {
        {"a/b.png", true},
        {"box2d/bubble.plist", true},
        {"...", true},      // a name, not a step up
        {"a/..b/c", true},  // likewise
        {"a//b", true},
        {"../x", false},
        {"a/../b", false},
        {"a/..", false},
        {"..", false},
        {"a\\..\\b", false},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileAccess::isSafeContentPath(c.path), c.safe) << '"' << c.path << '"';
    }
}

class FileAccessTest : public ::testing::Test {
protected:
    FileAccessTest() { files.setContentRoot(std::string(BUBBLE_TEST_DATA) + "/files"); }

    std::string read(const std::string& path) {
        std::string text = "untouched";
        return files.readAll(path, text) ? text : "<none:" + text + ">";
    }

    FileAccess files;
};

TEST_F(FileAccessTest, SearchPathsAreTriedInOrderBeforeTheRoot) {
    EXPECT_EQ(read("a.txt"), "root");
    files.setSearchPaths({"high", "low"});
    EXPECT_EQ(read("a.txt"), "high");
    EXPECT_EQ(read("b.txt"), "only in low");
    EXPECT_EQ(read("c.txt"), "only in root");
    files.setSearchPaths({"low", "high"});
    EXPECT_EQ(read("a.txt"), "low");
    EXPECT_EQ(files.fullPath("a.txt"), files.contentRoot() + "/low/a.txt");
}

TEST_F(FileAccessTest, UnsafeSearchPathsAreRefused) {
    LogCapture log;
    // The first entry leads back into the root itself and is still refused, since a step up is
    // enough.
    files.setSearchPaths({"../files/high", "/tmp", "low"});
    EXPECT_EQ(files.searchPaths(), std::vector<std::string>{"low"});
    EXPECT_EQ(log.count("search path"), 2);
    EXPECT_EQ(read("a.txt"), "low");
}

TEST_F(FileAccessTest, MissingUnsafeAndFolderPathsReadNothing) {
    // "high" exists, but as a folder, and "../files/a.txt" would lead to a real file; both must
    // look missing.
    for (const char* path : {"none.txt", "high", "../files/a.txt", "/etc/passwd"}) {
        EXPECT_FALSE(files.exists(path)) << path;
        EXPECT_EQ(files.fullPath(path), "") << path;
        EXPECT_EQ(read(path), "<none:>") << path;  // the output is emptied too
    }
    LogCapture log;
    files.fullPath("../files/a.txt");
    EXPECT_EQ(log.count("refused"), 1);
}

// A content file that is not regular is never opened (a FIFO would block the start), and one
// above the cap is refused from its size alone, with one line naming it.
TEST(FileAccessLimits, OnlyRegularFilesUpToTheCapAreRead) {
    testing_support::TempFolder root;
    FileAccess files;
    files.setContentRoot(root.path());
    ASSERT_EQ(mkfifo((root.path() + "/pipe.json").c_str(), 0644), 0);
    root.write("exact.json", std::string(1000, 'x'));
    {
        std::ofstream big(root.path() + "/big.json", std::ios::binary);
        // Writing one byte at this offset makes the file one byte longer than the cap.
        big.seekp(FileAccess::kMaxFileBytes);  // sparse: costs no disk
        big.put('x');
    }
    // Grows the 1000 bytes to exactly the cap, the largest size that must still be read.
    truncate((root.path() + "/exact.json").c_str(), FileAccess::kMaxFileBytes);

    LogCapture log;
    std::string text = "stale";
    EXPECT_FALSE(files.readAll("pipe.json", text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(files.readAll("big.json", text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(log.count("above the cap"), 1);
    EXPECT_TRUE(files.readAll("exact.json", text));
    EXPECT_EQ(text.size(), FileAccess::kMaxFileBytes);
}

}  // namespace
}  // namespace engine
