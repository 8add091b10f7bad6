// bubblesim csv PATH: a CSV table's cells as the reader cuts them and, for the game's own tables,
// the records their readers make of them.
#include <functional>

#include "engine/content/file_access.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/hcsv_file.h"
#include "game/data/level_map_data.h"
#include "game/data/up_data.h"
#include "tools/bubblesim/command.h"
#include "tools/bubblesim/json_output.h"

namespace bubblesim {
namespace {

using namespace game;

// The records of a known table, read by the game's own reader.
std::function<void(JsonWriter&)> recordsOf(const std::string& path) {
    // Paths are compared letter by letter, so "csv/bubble.csv" gets no records. A function comes
    // back instead of the records themselves, so that the table is read and written only when the
    // JSON writer has reached the place for them.
    if (path == "CSV/Bubble.csv") {
        return [](JsonWriter& json) {
            BubbleData::SharedBubbleDate()->initData();
            WriteList(json, "records", BubbleData::SharedBubbleDate()->GetBubbleDate());
        };
    }
    if (path == "CSV/BubbleDown.csv") {
        return [](JsonWriter& json) {
            DownData::SharedDownDate()->initData();
            WriteList(json, "records", DownData::SharedDownDate()->GetDownDate());
        };
    }
    if (path == "CSV/BubbleUp.csv") {
        return [](JsonWriter& json) {
            UpData::SharedUpDate()->initData();
            WriteList(json, "records", UpData::SharedUpDate()->GetUpDate());
        };
    }
    // Unlike the three tables above, this one is asked for its data without an initData call
    // first.
    if (path == LevelMapData::kPointFile) {
        return [](JsonWriter& json) {
            WriteList(json, "records", LevelMapData::ShareLevelMapData()->GetUserLevelData());
        };
    }
    // This gives an empty std::function, which run tests as false. A table without a reader here
    // is therefore no error; it just prints its cells alone.
    return nullptr;
}

// The file is opened by a plain HCSVFile for the cells and, for a known table, read again through
// that table's own class for the records, so the output lets the two be compared.
int run(const Invocation& invocation) {
    const Command& self = CsvCommand();
    if (invocation.args.size() != 1) {
        return Complain(invocation, self, "wants exactly one content path", kUsageError);
    }
    const std::string& path = invocation.args[0];
    // Tested before the file is opened, so a path that leaves the content is a usage error, while
    // a good path that cannot be read is a content error.
    if (!engine::FileAccess::isSafeContentPath(path)) {
        return Complain(invocation, self, "\"" + path + "\" is not a path inside the content",
                        kUsageError);
    }
    HCSVFile table(",");
    if (!table.openFile(path.c_str())) {
        return Complain(invocation, self,
                        "cannot read \"" + path + "\" under \"" +
                            engine::FileAccess::shared().contentRoot() + "\"",
                        kContentError);
    }
    PrintJson(invocation.out, [&](JsonWriter& json) {
        json.StartObject();
        json.field("path", path);
        json.field("rows", static_cast<int>(table.rowCount()));
        json.field("maxCols", table.m_maxCols);
        json.Key("cells");
        json.StartArray();
        for (unsigned row = 0; row < table.rowCount(); ++row) {
            json.StartArray();
            // Each row is asked for its own cell count rather than m_maxCols, so the inner arrays
            // may differ in length.
            for (unsigned col = 0; col < table.cellCount(row); ++col) {
                json.text(table.getData(row, col));
            }
            json.EndArray();
        }
        json.EndArray();
        // The records go into the same object, after "cells" is closed. For other tables the
        // "records" key is left out altogether, not written as an empty list.
        if (auto records = recordsOf(path)) records(json);
        json.EndObject();
    });
    return kOk;
}

}  // namespace

const Command& CsvCommand() {
    static const Command command{"csv", "PATH",
                                 "a CSV table: its cells and, for the game's tables, "
                                 "their records",
                                 run};
    return command;
}

}  // namespace bubblesim
