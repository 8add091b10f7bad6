/*
 * Checks how separated text becomes rows of cells and how cell text becomes numbers. The parsing
 * cases share one test body: raw bytes go into a temporary file, a table opens it, and the cells
 * read back are compared with the expected ones. Separate tests cover lookups, repeated loading,
 * string splitting, the shared instance and number conversion.
 */
#include "game/data/hcsv_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/text_number.h"
#include "support/temp_content.h"

namespace game {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Walks each row to m_maxCols rather than to its own length, so after "a,b,c" the row "d" comes
// back as d and two empty cells.
Rows readAll(const HCSVFile& table) {
    Rows rows;
    for (unsigned row = 0; row < table.rowCount(); ++row) {
        rows.emplace_back();
        for (unsigned col = 0; col < static_cast<unsigned>(table.m_maxCols); ++col) {
            rows.back().push_back(table.getData(row, col));
        }
    }
    return rows;
}

struct CsvCase {
    const char* name;
    std::string bytes;
    Rows rows;  // padded with "" to the widest row, as a table reader walking m_maxCols sees it
};

void PrintTo(const CsvCase& csv, std::ostream* out) {
    *out << csv.name;
}

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCases, CellsAsTheTableReadersSeeThem) {
    testing_support::TempContent content;
    content.write("t.csv", GetParam().bytes);
    HCSVFile table(",");
    ASSERT_TRUE(table.openFile("t.csv"));
    EXPECT_EQ(readAll(table), GetParam().rows);
}

// A quote opens quoted text only at the start of a cell; inside it a doubled quote yields one, and
// text after the closing quote joins the same cell. A separator at the very end still starts one
// more, empty cell.
INSTANTIATE_TEST_SUITE_P(
    Quoting, CsvCases,
    ::testing::Values(
        CsvCase{"crlf_keeps_carriage_return_in_last_cell",
                "k,n\r\nred,14\r\n",
                {{"k", "n\r"}, {"red", "14\r"}}},
        CsvCase{"blank_lines_add_no_rows", "\na\n\n\nb\n\n\n", {{"a"}, {"b"}}},
        CsvCase{"last_line_without_line_feed", "a\nb", {{"a"}, {"b"}}},
        CsvCase{"quoted_separator", "\"a,b\",c", {{"a,b", "c"}}},
        CsvCase{"adjacent_separators", "a,,b", {{"a", "", "b"}}},
        CsvCase{"doubled_quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        CsvCase{"text_after_closing_quote", "\"ab\"cd,e", {{"abcd", "e"}}},
        CsvCase{"unclosed_quote_takes_the_rest", "\"ab,cd\n", {{"ab,cd"}}},
        CsvCase{"quote_inside_plain_cell", "a\"b,c", {{"a\"b", "c"}}},
        CsvCase{"trailing_separator", "a,b,", {{"a", "b", ""}}},
        CsvCase{"single_separator", ",", {{"", ""}}},
        CsvCase{"spaces_stay", " a , b", {{" a ", " b"}}},
        CsvCase{"short_rows_pad_to_widest", "a,b,c\nd\n", {{"a", "b", "c"}, {"d", "", ""}}},
        CsvCase{"empty_quoted_cell_then_end", "\"\"", {{""}}}),
    [](const ::testing::TestParamInfo<CsvCase>& info) { return info.param.name; });

TEST(HCSVFile, LookupsOutsideTheTableGiveEmptyText) {
    testing_support::TempContent content;
    content.write("t.csv", "key,kind\nred\n");
    HCSVFile table(",");
    ASSERT_TRUE(table.openFile("t.csv"));
    EXPECT_EQ(table.m_maxCols, 2);
    EXPECT_STREQ(table.getData(0, 1), "kind");  // the header is row 0
    EXPECT_STREQ(table.getData(1, 1), "");      // past the end of a short row
    EXPECT_STREQ(table.getData(2, 0), "");      // row number equal to the row count
    // The largest unsigned value: a bounds check that added one to it would wrap to 0 and let it
    // through.
    EXPECT_STREQ(table.getData(~0u, ~0u), "");
    // The column comes first and the result is a row number, so "red" in column 0 gives 1; -1
    // means no match.
    EXPECT_EQ(table.findColsData(0, "red"), 1);
    EXPECT_EQ(table.findColsData(1, ""), 1);  // a short row compares as ""
    EXPECT_EQ(table.findColsData(0, "blue"), -1);
    EXPECT_EQ(table.findColsData(-1, "red"), -1);
}

// Rows accumulate across openFile calls: two from a.csv, then two from b.csv starting at row 2,
// while m_maxCols grows to the wider file. The failed opens in between add nothing.
TEST(HCSVFile, SecondFileAppendsAndMissingFileLeavesTheTable) {
    testing_support::TempContent content;
    content.write("a.csv", "h\n1\n");
    content.write("b.csv", "h2,x\n2,y\n");
    HCSVFile table(",");
    ASSERT_TRUE(table.openFile("a.csv"));
    EXPECT_FALSE(table.openFile("missing.csv"));
    EXPECT_FALSE(table.openFile("../a.csv"));
    EXPECT_EQ(table.rowCount(), 2u);
    ASSERT_TRUE(table.openFile("b.csv"));
    EXPECT_EQ(table.rowCount(), 4u);
    EXPECT_STREQ(table.getData(2, 0), "h2");
    EXPECT_EQ(table.m_maxCols, 2);
}

TEST(HCSVFile, StringSplitDropsEmptyRuns) {
    std::vector<std::string> parts{"kept"};
    HCSVFile::StringSplit("//a//b/", parts, '/');
    EXPECT_EQ(parts, (std::vector<std::string>{"kept", "a", "b"}));
    // Results are appended without clearing the vector, so separators alone leave the three
    // earlier parts.
    HCSVFile::StringSplit("///", parts, '/');
    EXPECT_EQ(parts.size(), 3u);
}

TEST(HCSVFile, SharedInstanceIsCreatedOnceAndFreed) {
    HCSVFile* shared = HCSVFile::sharedHCSVFile();
    EXPECT_EQ(HCSVFile::sharedHCSVFile(), shared);
    EXPECT_EQ(shared->m_maxCols, 0);
    HCSVFile::destroyInstance();
}

// Characters after a leading number are ignored, so a last cell that kept its carriage return
// still converts. Values out of range stop at the int limits.
TEST(TextNumbers, ReadLikeTheCLibraryWithoutOverflow) {
    EXPECT_EQ(TextToInt("14\r"), 14);
    EXPECT_EQ(TextToInt(" -3x"), -3);
    EXPECT_EQ(TextToInt("x3"), 0);
    EXPECT_EQ(TextToInt(""), 0);
    EXPECT_EQ(TextToInt("99999999999999999999"), 2147483647);
    EXPECT_EQ(TextToInt("-99999999999999999999"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(TextToFloat("12.5\r"), 12.5f);
    EXPECT_FLOAT_EQ(TextToFloat("abc"), 0.0f);
}

}  // namespace
}  // namespace game
