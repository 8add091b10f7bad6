#pragma once
// The field tables of the catalogue rows ("CSV/Bubble.csv", "CSV/BubbleDown.csv",
// "CSV/BubbleUp.csv", "CSV/Point.csv"): each field's column and the name the tools write it
// under (record_fields.h), and the row reader that visits them.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <tuple>

#include "game/data/bubble_data.h"
#include "game/data/catalogue_object.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_map_data.h"
#include "game/data/record_fields.h"
#include "game/data/text_number.h"

namespace game {

// Column 12 of "CSV/Bubble.csv" is not read; piece and colorIndex come from the level entry.
template <>
struct RecordFields<BUBBLE_DATA> {
    static constexpr auto kFields = std::make_tuple(
        CsvField("key", &BUBBLE_DATA::key, 0), CsvField("colorText", &BUBBLE_DATA::colorText, 1),
        CsvField("armName", &BUBBLE_DATA::armName, 2), CsvField("text3", &BUBBLE_DATA::text3, 3),
        CsvField("text4", &BUBBLE_DATA::text4, 4), CsvField("text5", &BUBBLE_DATA::text5, 5),
        CsvField("text6", &BUBBLE_DATA::text6, 6), CsvField("text7", &BUBBLE_DATA::text7, 7),
        CsvField("bodyMode", &BUBBLE_DATA::bodyMode, 8),
        CsvField("armFile", &BUBBLE_DATA::armFile, 9),
        CsvField("armFileCount", &BUBBLE_DATA::armFileCount, 10),
        CsvField("kind", &BUBBLE_DATA::kind, 11), CsvField("piece", &BUBBLE_DATA::piece, -1),
        CsvField("colorIndex", &BUBBLE_DATA::colorIndex, -1),
        CsvField("scoreKey", &BUBBLE_DATA::scoreKey, 13));
};

template <>
struct RecordFields<CatalogueObject> {
    static constexpr auto kFields = std::make_tuple(
        CsvField("key", &CatalogueObject::key, 0), CsvField("text1", &CatalogueObject::text1, 1),
        CsvField("armName", &CatalogueObject::armName, 2),
        CsvField("text3", &CatalogueObject::text3, 3),
        CsvField("text4", &CatalogueObject::text4, 4),
        CsvField("text5", &CatalogueObject::text5, 5),
        CsvField("armFile", &CatalogueObject::armFile, 6),
        CsvField("armFileCount", &CatalogueObject::armFileCount, 7),
        CsvField("number8", &CatalogueObject::number8, 8));
};

template <>
struct RecordFields<UserLevelData> {
    static constexpr auto kFields = std::make_tuple(
        CsvField("id", &UserLevelData::id, 0), CsvField("x", &UserLevelData::x, 1),
        CsvField("y", &UserLevelData::y, 2), CsvField("value3", &UserLevelData::value3, 3),
        CsvField("page", &UserLevelData::page, 4));
};

inline void ReadCell(const char* text, std::string& out) {
    out = text;
}
inline void ReadCell(const char* text, int& out) {
    out = TextToInt(text);
}
inline void ReadCell(const char* text, float& out) {
    out = TextToFloat(text);
}
inline void ReadCell(const char* text, BubbleKind& out) {
    out = static_cast<BubbleKind>(TextToInt(text));
}

// One row of a catalogue as its record; cells the row lacks read as "".
template <class Record>
Record ReadCsvRow(const HCSVFile& table, unsigned row) {
    Record record;
    ForEachField<Record>([&](const auto& field) {
        if (field.read != FieldRead::NotRead) {
            ReadCell(table.getData(row, static_cast<unsigned>(field.column)), record.*field.member);
        }
    });
    return record;
}

}  // namespace game
