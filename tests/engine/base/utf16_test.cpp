/*
 * Converts text between UTF-8 and UTF-16 and compares it with hand-written code units. Well-formed
 * text must survive both directions; broken input must neither stop the conversion nor swallow its
 * neighbours, but turn into U+FFFD.
 */
#include "engine/base/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using engine::utf16ToUtf8;
using engine::utf8ToUtf16;

TEST(Utf16, WellFormedTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The embedded zero needs explicit lengths, or the literals would end at "a". For the pair,
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits give 0xD83D, its lower ten 0xDE00.
    const Case cases[] = {
        {"", u""},
        {"coins", u"coins"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xC3\xBC", u"\u00FC"},              // two bytes
        {"\xE2\x82\xAC", u"\u20AC"},          // three bytes
        {"\xEF\xBF\xBF", u"\uFFFF"},          // last of the basic plane
        {"\xF0\x9F\x98\x80", u"\U0001F600"},  // four bytes, a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},  // the last code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

// Each bad byte becomes one U+FFFD and the text after it still comes through.
TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // The last three rows have plausible bit patterns but forbidden values: decoded naively they
    // would give "/", U+D800 and U+110000.
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"impossible byte", "a\xFFz", u"a\uFFFDz"},
        {"cut short at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"cut short by ASCII", "\xE2\x82z", u"\uFFFD\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string high(1, char16_t(0xD83D));
    const std::u16string low(1, char16_t(0xDE00));
    EXPECT_EQ(utf16ToUtf8(u"a" + high + u"z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(utf16ToUtf8(u"a" + low + high), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    // The first high half has no low half after it and is replaced; the second pairs up into
    // U+1F600.
    EXPECT_EQ(utf16ToUtf8(high + high + low), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

}  // namespace
