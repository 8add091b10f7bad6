#pragma once
// A content record's fields written once, as a table: each entry a key, a member pointer and how
// the member is read. The content readers visit the table to fill a record, the tools visit it
// to write one out, so a field cannot be read and forgotten by the writer, or the other way.
//
// A record with a table specialises RecordFields with `static constexpr auto kFields`, a tuple
// of Field entries in the order the records are written out.

#include <tuple>
#include <type_traits>
#include <utility>

namespace game {

enum class FieldRead {
    Exact,      // the member's own type: a JSON int must be a 32-bit integer
    Truncated,  // an int read from any JSON number, truncated toward zero
    NotRead,    // written out but never read from the content (a fixed or counted value)
};

template <class Record, class Member>
struct Field {
    const char* key;
    Member Record::*member;
    FieldRead read;
    int column;  // the CSV column of a catalogue row; -1 when the row's file does not hold it
};

// A field of a JSON record, under the file's key.
template <class Record, class Member>
constexpr Field<Record, Member> JsonField(const char* key, Member Record::*member,
                                          FieldRead read = FieldRead::Exact) {
    return {key, member, read, -1};
}

// A field of a CSV row, from its column, written out under `key`; column -1 for one the file
// does not hold (it comes from elsewhere and is written out all the same).
template <class Record, class Member>
constexpr Field<Record, Member> CsvField(const char* key, Member Record::*member, int column) {
    return {key, member, column < 0 ? FieldRead::NotRead : FieldRead::Exact, column};
}

template <class Record>
struct RecordFields;

template <class Record, class = void>
struct HasFields : std::false_type {};
template <class Record>
struct HasFields<Record, std::void_t<decltype(RecordFields<Record>::kFields)>> : std::true_type {};

// Calls `visit(field)` for each field of the record's table, in the table's order.
template <class Record, class Visit>
void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, RecordFields<Record>::kFields);
}

}  // namespace game
