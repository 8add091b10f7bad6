/*
 * Checks how numbers of saved progress travel through Base64 text in the settings store, and what
 * is read back when that text is missing, cut short or of another type. A setter turns its number
 * into decimal text, encodes it and stores it under a string key; a getter goes the same way back
 * and falls back to a default when nothing decodes. Tests look at the stored text through store(),
 * or write settings.json themselves and call restart(), which drops the singletons so that later
 * reads depend on what is on disk.
 */
#include "game/state/user_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/state/base64.h"
#include "state_fixture.h"
#include "support/log_capture.h"

namespace game {
namespace {

// Passes the length explicitly, so zero bytes inside the string are encoded too.
std::string encode(const std::string& bytes) {
    return encryptStr(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(Base64, StandardVectorsAndEveryByteRoundTrip) {
    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(encode("f"), "Zg==");
    EXPECT_EQ(encode("fo"), "Zm8=");
    EXPECT_EQ(encode("foo"), "Zm9v");
    EXPECT_EQ(encode("foobar"), "Zm9vYmFy");
    // These 24 bits split into 62, 63, 60 and 0, which covers both non-alphanumeric characters.
    // The length 3 keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(encode(std::string("\xfb\xff\x00", 3)), "+/8A");
    EXPECT_EQ(encryptStr("12345", 3), "MTIz");  // exactly the given length
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    EXPECT_EQ(parseStr(encode(every)), every);
}

// Each character carries 6 bits and only whole bytes come out: "Zm" has 12 bits and gives one
// byte, "Zm9" has 18 and gives two, a lone "Z" gives none.
TEST(Base64, DecodingStopsAtPaddingOrStrayCharactersAndKeepsPartialGroups) {
    EXPECT_EQ(parseStr("Zm9v=YmFy"), "foo");
    EXPECT_EQ(parseStr("Zm9v!YmFy"), "foo");
    EXPECT_EQ(parseStr("Zm9v YmFy"), "foo");
    EXPECT_EQ(parseStr("Z"), "");
    EXPECT_EQ(parseStr("Zm"), "f");
    EXPECT_EQ(parseStr("Zm9"), "fo");
    EXPECT_EQ(parseStr("Zm9vY"), "foo");
    EXPECT_EQ(parseStr(""), "");
}

using SavedProgress = StateTest;

TEST_F(SavedProgress, EmptyStoreReadsTheDefaults) {
    EXPECT_EQ(progress().GetUnlockLevel(), 1);
    EXPECT_EQ(progress().GetUserGold(), 0);
    EXPECT_EQ(progress().GetLevelStarNum(3), 0);
    EXPECT_EQ(progress().GetLevelScore(3), 0);
    EXPECT_EQ(progress().GetLevelHighScore(3), 0);
    EXPECT_EQ(progress().GetXXSkillNum(0), 0);
    EXPECT_EQ(progress().GetDesignLevelNum(), 0);
    EXPECT_FALSE(progress().GetLevelDataInited());
    EXPECT_TRUE(progress().GetIsMusicOn());
    EXPECT_TRUE(progress().GetIsSoundOn());
    EXPECT_FALSE(progress().GetIsColorBlindOn());  // also for old progress without the key
    EXPECT_EQ(progress().curLevel, 1);
    EXPECT_FALSE(progress().getIsYingdaoEnd());
}

TEST_F(SavedProgress, NumbersAreStoredAsBase64OfTheirDecimalText) {
    struct Case {
        int value;
        const char* stored;
    };
    for (Case c : {Case{0, "MA=="}, Case{12345, "MTIzNDU="}, Case{100, "MTAw"}, Case{-5, "LTU="},
                   Case{2147483647, "MjE0NzQ4MzY0Nw=="}}) {
        progress().SetUserGold(c.value);
        EXPECT_EQ(store().getString("USER_GOLD"), c.stored) << c.value;
        EXPECT_EQ(progress().GetUserGold(), c.value);
    }
    progress().SetLevelStarNum(7, 3);
    progress().SetXXSkillNum(2, 4);
    EXPECT_EQ(store().getString("LEVEL_STAR_7"), "Mw==");
    EXPECT_EQ(store().getString("SKILL_NUM_2"), "NA==");
}

// The default applies only when nothing decodes. "100" decodes to the bytes D7 and 4D, so the text
// is not empty but has no leading digit, and even the unlock level reads 0 instead of 1.
TEST_F(SavedProgress, DamagedStoredStringsReadAsTheirLeadingDigits) {
    struct Case {
        std::string stored;
        int gold;    // default "0"
        int unlock;  // default "1"
    };
    const Case cases[] = {
        {"1", 0, 1},     // one character decodes to nothing: the default
        {"", 0, 1},      // empty: the default
        {"!!!!", 0, 1},  // nothing of the alphabet
        {"100", 0, 0},   // plain digits decode to bytes that are not digits
        {"12345678", 0, 0},
        {"MTAwYQ==", 100, 100},  // "100a"
        {"YTEw", 0, 0},          // "a10"
        {"MTAw!garbage", 100, 100},
        {"OTk5OTk5OTk5OTk5", 2147483647, 2147483647},  // "999999999999" stays within an int
    };
    for (const Case& c : cases) {
        store().setString("USER_GOLD", c.stored);
        store().setString("UNLOCK_LEVEL", c.stored);
        EXPECT_EQ(progress().GetUserGold(), c.gold) << '"' << c.stored << '"';
        EXPECT_EQ(progress().GetUnlockLevel(), c.unlock) << '"' << c.stored << '"';
    }
}

// A file of another build, or edited by hand: an encoded number stored as a plain number reads
// as that number, one stored as text that is not an encoding as above. Either is logged once and
// its file kept, before the next coin change can overwrite the entry for good.
TEST_F(SavedProgress, EncodedNumbersOfAnotherTypeOrFormAreLoggedAndTheirFileKept) {
    struct Case {
        const char* entry;
        int gold;
    };
    const Case cases[] = {
        {R"({"int":4321})", 4321},        {R"({"float":4321.0})", 4321},
        {R"({"string":"4321"})", 0},       // plain digits: not Base64
        {R"({"string":"NDMyMQ"})", 4321},  // the padding lost
        {R"({"bool":true})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The intact neighbour decodes to "9" and shows that one bad entry leaves the others
        // readable.
        const std::string file = std::string(R"({"version":1,"entries":{"USER_GOLD":)") + c.entry +
                                 R"(,"UNLOCK_LEVEL":{"string":"OQ=="}}})";
        // Each case needs an empty folder, or the kept copy of the case before would still hold
        // the name damaged-1.
        std::filesystem::remove_all(settings.path());
        std::filesystem::create_directories(settings.path());
        std::ofstream(settings.path() + "/settings.json", std::ios::binary) << file;
        restart();
        // Capturing starts after the restart, and the repeated read below must not add a second
        // message.
        engine::LogCapture log;
        EXPECT_EQ(progress().GetUserGold(), c.gold);
        EXPECT_EQ(progress().GetUserGold(), c.gold);
        EXPECT_EQ(progress().GetUnlockLevel(), 9);
        EXPECT_EQ(log.count("\"USER_GOLD\""), 1);
        EXPECT_EQ(log.count("settings:"), 1);

        // Adding 10 makes the new value differ from the one read, so the last restart can tell
        // that the write reached the disk.
        progress().SetUserGold(c.gold + 10);
        std::ifstream kept(settings.path() + "/settings.json.damaged-1", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), file);
        restart();
        EXPECT_EQ(progress().GetUserGold(), c.gold + 10);
    }
}

TEST_F(SavedProgress, HighScoreOnlyRises) {
    progress().SetLevelScore(4, 500);
    EXPECT_EQ(progress().GetLevelHighScore(4), 500);
    progress().SetLevelScore(4, 300);
    EXPECT_EQ(progress().GetLevelScore(4), 300);
    EXPECT_EQ(progress().GetLevelHighScore(4), 500);
    // Equalling the record leaves it at 500; only the 800 after it raises it.
    progress().SetLevelScore(4, 500);
    progress().SetLevelScore(4, 800);
    EXPECT_EQ(progress().GetLevelHighScore(4), 800);
}

TEST_F(SavedProgress, UnlockLevelReportsTheStoredLevelAndTheCurrentOne) {
    // A current level other than the unlocked one shows which of the two each hook receives.
    progress().curLevel = 6;
    progress().SetUnlockLevel(9, true);
    EXPECT_EQ(progress().GetUnlockLevel(), 9);
    EXPECT_EQ(calls, (std::vector<std::string>{"event max_unlock_level max_unlock_level 9",
                                               "user level 6"}));
}

TEST_F(SavedProgress, EncodedWritesAndSwitchesAreFlushedTheInitedMarkerIsNot) {
    progress().SetUserGold(42);
    progress().SetIsMusicOn(false);
    progress().SetIsSoundOn(false);
    progress().SetIsColorBlindOn(true);
    // Set last on purpose: a flushing setter after it could carry the marker to disk as well, and
    // the final check would fail.
    progress().SetLevelDataInited(true);
    restart();
    EXPECT_EQ(progress().GetUserGold(), 42);
    EXPECT_FALSE(progress().GetIsMusicOn());
    EXPECT_FALSE(progress().GetIsSoundOn());
    EXPECT_TRUE(progress().GetIsColorBlindOn());
    EXPECT_FALSE(progress().GetLevelDataInited());
}

}  // namespace
}  // namespace game
