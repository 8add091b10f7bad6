// Damaged settings files: what damage costs (the entries it touches, never the file), what is
// logged, and what is kept for a later build to read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/settings_fixture.h"
#include "engine/platform/settings_text.h"
#include "support/log_capture.h"

namespace engine {
namespace {

using SettingsDamageTest = SettingsFolderTest;

const std::string kHead = "{\"version\":1,\"entries\":{";

// With no backup to fall back on, each damage costs the entries it touches: the rest read back.
TEST_F(SettingsDamageTest, EveryWholeEntryOfADamagedFileIsReadBack) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> lost;  // of coins, level, volume
    };
    const Case cases[] = {
        {"a NaN",
         kHead + R"("coins":{"int":4321},"level":{"int":9},"volume":{"float":NaN}}})",
         {"volume"}},
        {"an infinity",
         kHead + R"("coins":{"int":4321},"volume":{"float":-Infinity},)" + R"("level":{"int":9}}})",
         {"volume"}},
        {"1e999",
         kHead + R"("coins":{"int":4321},"level":{"int":1e999},"volume":{"float":0.5}}})",
         {"level"}},
        {"the last brace lost",
         kHead + R"("coins":{"int":4321},"level":{"int":9},"volume":{"float":0.5}})",
         {}},
        {"cut in the last entry",
         kHead + R"("coins":{"int":4321},"level":{"int":9},"volu)",
         {"volume"}},
        {"a broken escape",
         kHead + R"("coins":{"int":4321},"level":{"int":9},"volume":{"string":"\x"}}})",
         {"volume"}},
        {"an unknown shape",
         kHead + R"("coins":{"int":4321},"level":{"int":9,"more":1},"volume":{"float":0.5}}})",
         {"level"}},
        {"a comma lost",
         kHead + R"("coins":{"int":4321} "level":{"int":9},"volume":{"float":0.5}}})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -rf '" + folder_ + "'").c_str());
        placeFile(c.file);
        LogCapture log;
        store().setDataFolder(folder_);
        EXPECT_EQ(log.count("cannot be read whole"), 1);
        EXPECT_EQ(log.count(": " + std::to_string(3 - c.lost.size()) + " entries read back"), 1);
        const auto lost = [&](const char* key) {
            return std::find(c.lost.begin(), c.lost.end(), key) != c.lost.end();
        };
        EXPECT_EQ(store().getInt("coins"), 4321);
        EXPECT_EQ(store().contains("level"), !lost("level"));
        EXPECT_EQ(store().getInt("level", 9), 9);
        EXPECT_EQ(store().contains("volume"), !lost("volume"));

        // The damaged file is kept as it was; the new one holds what was read back.
        store().setInt("coins", 4322);
        ASSERT_TRUE(store().flush());
        EXPECT_EQ(readWholeFile(store().filePath() + ".damaged-1"), c.file);
        store().setDataFolder(folder_);
        EXPECT_EQ(store().getInt("coins"), 4322);
        EXPECT_EQ(store().contains("level"), !lost("level"));
    }
}

// The damaged file is newer than the backup: its whole entries win, the backup fills the rest.
TEST_F(SettingsDamageTest, ADamagedFileIsReadOverTheBackup) {
    store().setInt("coins", 100);
    store().setInt("level", 3);
    ASSERT_TRUE(store().flush());
    store().setInt("coins", 200);
    ASSERT_TRUE(store().flush());  // the first file is the backup
    placeFile(kHead + R"("coins":{"int":4321},"level":{"int":)");
    LogCapture log;
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("coins"), 4321);
    EXPECT_EQ(store().getInt("level"), 3);
    EXPECT_EQ(log.count("starting from the backup"), 1);
}

// No main file and a damaged backup (a crash after the file was kept aside, then a bad sector):
// said so, its whole entries read back, and kept before any save can replace it.
TEST_F(SettingsDamageTest, ADamagedBackupWithoutTheFileIsLoggedReadBackAndKept) {
    std::filesystem::create_directories(folder_);
    const std::string backup = kHead + R"("coins":{"int":4321},"level":{"float":NaN}}})";
    writeWholeFile(store().backupPath(), backup);
    LogCapture log;
    store().setDataFolder(folder_);
    EXPECT_EQ(log.count("settings.json.bak\" cannot be read whole"), 1);
    EXPECT_EQ(store().getInt("coins"), 4321);
    for (int save = 1; save <= 3; ++save) {  // the second save would replace the backup
        store().setInt("saves", save);
        ASSERT_TRUE(store().flush());
    }
    EXPECT_EQ(readWholeFile(store().backupPath() + ".damaged-1"), backup);
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("coins"), 4321);
}

// A number read as a string, or a string as a number: the fallback, one log line, and the file
// kept before the entry can be overwritten. Numbers read as other numbers are those numbers.
TEST_F(SettingsDamageTest, AnEntryOfTheWrongTypeIsLoggedAndItsFileKept) {
    const std::string file =
        kHead + R"("coins":{"int":4321},"name":{"string":"12"},"rate":{"float":8.0},)" +
        R"("on":{"int":1}}})";
    placeFile(file);
    LogCapture log;
    store().setDataFolder(folder_);
    EXPECT_EQ(store().getInt("rate"), 8);
    EXPECT_EQ(store().getFloat("coins"), 4321.0f);
    EXPECT_TRUE(store().getBool("on"));
    EXPECT_EQ(log.count("\"coins\""), 0);

    EXPECT_EQ(store().getString("coins", "none"), "none");
    EXPECT_EQ(store().getInt("name", 7), 7);
    EXPECT_EQ(store().getString("coins", "none"), "none");
    EXPECT_EQ(log.count("\"coins\" is an int entry, read as a string"), 1);
    EXPECT_EQ(log.count("\"name\" is a string entry, read as a number"), 1);

    store().setInt("coins", 5);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(readWholeFile(store().filePath() + ".damaged-1"), file);
}

// The reader on its own: what a whole file is, and the shapes it refuses.
TEST(SettingsText, AWholeFileIsExactlyWhatASaveWrites) {
    const SettingsText whole =
        ReadSettingsText(kHead + R"("a":{"int":-3},"b":{"bool":true},"c":{"string":"\u00e9\n"},)" +
                         R"("d":{"float":0.25},"":{"string":""}}})");
    EXPECT_TRUE(whole.whole()) << whole.damage;
    ASSERT_EQ(whole.entries.size(), 5u);
    EXPECT_EQ(whole.entries.at("a").text, "-3");
    EXPECT_EQ(whole.entries.at("c").text, "\xc3\xa9\n");
    // The largest float as a save writes it, rounded to nine digits, is still a float.
    EXPECT_TRUE(ReadSettingsText(kHead + R"("f":{"float":-3.40282347e38}}})").whole());
    EXPECT_FALSE(ReadSettingsText(kHead + R"("f":{"float":3.5e38}}})").whole());
    // An int written as 4.0 reads as 4, but the file is not as a save writes it.
    const SettingsText converted = ReadSettingsText(kHead + R"("a":{"int":4.0}}})");
    EXPECT_EQ(converted.entries.at("a").text, "4");
    EXPECT_EQ(converted.converted, 1);
    EXPECT_FALSE(converted.whole());
    for (const std::string& damaged :
         {std::string("[1]"), std::string("{\"version\":1}"), kHead + "}} trailing",
          kHead + R"("a":{"int":1}}})" + "{", kHead + R"("a":{"bool":1}}})",
          kHead + R"("a":{"string":"\ud800"}}})", std::string("\0\0", 2)}) {
        SCOPED_TRACE(damaged);
        EXPECT_FALSE(ReadSettingsText(damaged).whole());
    }
}

}  // namespace
}  // namespace engine
