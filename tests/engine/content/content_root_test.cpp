// Where the programs find the content when they are not told.
#include "engine/content/content_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_content.h"

namespace engine {
namespace {

TEST(ContentRoot, TheGivenFolderThenTheOneHereThenTheBuiltIn) {
    const std::filesystem::path former = std::filesystem::current_path();
    testing_support::TempFolder here;
    ASSERT_EQ(chdir(here.path().c_str()), 0);
    EXPECT_EQ(FindContentRoot("", "/built/in"), "/built/in");
    here.write("content/CSV/Bubble.csv", "key\n");
    EXPECT_EQ(FindContentRoot("", "/built/in"), "content");
    EXPECT_EQ(FindContentRoot("elsewhere", "/built/in"), "elsewhere");
    ASSERT_EQ(chdir(former.c_str()), 0);
}

}  // namespace
}  // namespace engine
