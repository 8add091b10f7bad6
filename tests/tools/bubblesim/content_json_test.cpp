// The shipped content written out through the field tables and read back: every field the
// reader fills survives, and every key of the shipped configuration is written.
#include "tools/bubblesim/content_json.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <rapidjson/document.h>

#include "support/temp_content.h"

namespace bubblesim {
namespace {

using rapidjson::Value;

// Reads in binary so that line ends such as \r\n arrive unchanged. A file that cannot be opened
// gives an empty string, so each caller asserts that what it parsed is not empty.
std::string shipped(const std::string& path) {
    std::ifstream file(std::string(BUBBLE_CONTENT) + "/" + path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

template <class Record>
std::string written(const Record& record) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    Write(json, record);
    return buffer.GetString();
}

// Declared ahead of its body because the vector and array overloads below call it for their
// elements, and a game record would not lead the compiler to this namespace by itself. The default
// template argument stands here and may not be repeated at the definition.
template <class Record, class = std::enable_if_t<game::HasFields<Record>::value>>
void expectSame(const Record& a, const Record& b, const std::string& where);

// The leaf of the recursion: a type without a field table is compared with ==, floats included, so
// a value must come back exactly. Vectors and arrays match here too, but their own overloads are
// more specialized and win.
template <class Value, std::enable_if_t<!game::HasFields<Value>::value, int> = 0>
void expectSame(const Value& a, const Value& b, const std::string& where) {
    EXPECT_EQ(a, b) << where;
}
template <class Record>
void expectSame(const std::vector<Record>& a, const std::vector<Record>& b,
                const std::string& where) {
    // A fatal failure leaves only this call, which keeps the loop from indexing past the end of b;
    // the fields after this one are still compared.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) {
        expectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
    }
}
template <class Record, std::size_t N>
void expectSame(const std::array<Record, N>& a, const std::array<Record, N>& b,
                const std::string& where) {
    for (std::size_t i = 0; i < N; ++i) {
        expectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
    }
}
template <class Record, class>
void expectSame(const Record& a, const Record& b, const std::string& where) {
    // Visits the fields through their member pointers and lengthens the path at each step, so a
    // failure deep inside names its place, as in ui_cfg.list[2].key.
    game::ForEachField<Record>([&](const auto& field) {
        expectSame(a.*field.member, b.*field.member, where + "." + field.key);
    });
}

// Every member key of `original` is in `copy` at the same place.
void expectKeysKept(const Value& original, const Value& copy, const std::string& where) {
    // Goes one way and looks at structure only: keys that only the copy has are accepted, and
    // scalar values are not compared, which is left to expectSame.
    if (original.IsObject()) {
        ASSERT_TRUE(copy.IsObject()) << where;
        for (const auto& member : original.GetObject()) {
            std::string key = member.name.GetString();
            auto found = copy.FindMember(member.name);
            // Has to be fatal, since found is dereferenced next. It ends the check of this object,
            // while the objects around it carry on.
            ASSERT_NE(found, copy.MemberEnd()) << where << "." << key << " is not written";
            expectKeysKept(member.value, found->value, where + "." + key);
        }
    } else if (original.IsArray()) {
        ASSERT_TRUE(copy.IsArray()) << where;
        ASSERT_EQ(original.Size(), copy.Size()) << where;
        for (rapidjson::SizeType i = 0; i < original.Size(); ++i) {
            expectKeysKept(original[i], copy[i], where + "[" + std::to_string(i) + "]");
        }
    }
}

// Two checks are needed. Comparing the records shows that each value in the tables survives, but a
// key missing from the tables would be absent from both records; only the comparison with the
// original JSON finds it.
TEST(ContentJson, ShippedUiConfigSurvivesItsFieldTables) {
    testing_support::TempContent content;
    const std::string original = shipped("UI/ui_cfg.json");
    content.write("UI/ui_cfg.json", original);
    game::UiConfig first;
    ASSERT_TRUE(first.InitUiConfig("UI/ui_cfg.json"));
    ASSERT_FALSE(first.goalmaps.empty());  // the shipped file, not an empty one

    const std::string copy = written(first);
    // Replaces the shipped text at the same path, so the second read can only see what the writer
    // produced.
    content.write("UI/ui_cfg.json", copy);
    game::UiConfig second;
    ASSERT_TRUE(second.InitUiConfig("UI/ui_cfg.json"));
    expectSame(first, second, "ui_cfg");

    rapidjson::Document originalJson, copyJson;
    originalJson.Parse(original.c_str());
    copyJson.Parse(copy.c_str());
    expectKeysKept(originalJson, copyJson, "ui_cfg");
}

// Text goes out without quotes, so the round trip relies on catalogue strings that hold no comma,
// quote or line break.
std::string cellText(const std::string& text) {
    return text;
}
std::string cellText(int number) {
    return std::to_string(number);
}
std::string cellText(game::BubbleKind kind) {
    return std::to_string(static_cast<int>(kind));
}
std::string cellText(float number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", number);  // enough digits to read back exactly
    return text;
}

// The records as a table again, each field in its column, under a header row.
template <class Record>
std::string asCsv(const std::vector<Record>& records) {
    // One word is enough for the header, because the reading loops start at row 1.
    std::string table = "header\n";
    for (const Record& record : records) {
        std::vector<std::string> cells;
        game::ForEachField<Record>([&](const auto& field) {
            // A negative column marks a field that has no cell in the table.
            if (field.column < 0) return;
            auto column = static_cast<std::size_t>(field.column);
            // Fields may come in any column order, and columns without a field stay as empty
            // cells: values a and b in columns 0 and 3 give "a,,,b".
            if (cells.size() <= column) cells.resize(column + 1);
            cells[column] = cellText(record.*field.member);
        });
        for (std::size_t i = 0; i < cells.size(); ++i) table += (i ? "," : "") + cells[i];
        table += "\n";
    }
    return table;
}

template <class Record>
void expectCatalogueSurvives(const std::string& path) {
    testing_support::TempContent content;
    content.write(path, shipped(path));
    game::HCSVFile original(",");
    ASSERT_TRUE(original.openFile(path.c_str())) << path;
    std::vector<Record> first;
    for (unsigned row = 1; row < original.rowCount(); ++row) {
        first.push_back(game::ReadCsvRow<Record>(original, row));
    }
    // Without this, an unread or empty catalogue would compare two empty lists and pass.
    ASSERT_FALSE(first.empty()) << path;

    content.write(path, asCsv(first));
    game::HCSVFile copy(",");
    ASSERT_TRUE(copy.openFile(path.c_str())) << path;
    std::vector<Record> second;
    for (unsigned row = 1; row < copy.rowCount(); ++row) {
        second.push_back(game::ReadCsvRow<Record>(copy, row));
    }
    expectSame(first, second, path);
}

TEST(ContentJson, ShippedCataloguesSurviveTheirFieldTables) {
    // The record type decides which columns are compared; a column that no field claims is not
    // checked.
    expectCatalogueSurvives<game::BUBBLE_DATA>("CSV/Bubble.csv");
    expectCatalogueSurvives<game::CatalogueObject>("CSV/BubbleDown.csv");
    expectCatalogueSurvives<game::CatalogueObject>("CSV/BubbleUp.csv");
    expectCatalogueSurvives<game::UserLevelData>("CSV/Point.csv");
}

}  // namespace
}  // namespace bubblesim
