// The settings folder of a run: a temporary one goes when the run ends, a given one stays.
#include "tools/bubblesim/settings_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_content.h"

namespace bubblesim {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFolderTest, ATemporaryFolderGoesWithWhatIsInItAGivenOneStays) {
    std::string made;
    {
        SettingsFolder temporary("");
        made = temporary.path();
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(fs::is_directory(made));
        std::ofstream(fs::path(made) / "settings.json") << "{}";
    }
    EXPECT_FALSE(fs::exists(made));

    testing_support::TempFolder mine;
    mine.write("settings.json", "{}");
    { SettingsFolder given(mine.path()); }
    EXPECT_TRUE(fs::exists(fs::path(mine.path()) / "settings.json"));
}

}  // namespace
}  // namespace bubblesim
