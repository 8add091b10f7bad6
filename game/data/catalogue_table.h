#pragma once
// What the three bubble catalogues share: a CSV table read once, its rows 1 to the last turned
// into records in file order (row 0 is the header), and the look-up by key that answers a miss
// with the last row, so content that names an unknown kind still gets a drawable bubble.

#include <memory>
#include <string>
#include <vector>

#include "game/data/hcsv_file.h"

namespace game {

template <class Record>
class CatalogueTable {
public:
    using RowReader = Record (*)(const HCSVFile& table, unsigned row);

    bool isRead() const { return file_ != nullptr; }

    // Reads the table once; later calls do nothing. A missing file leaves it empty.
    void read(const char* path, RowReader readRow) {
        if (file_) return;
        file_ = std::make_unique<HCSVFile>(",");
        file_->openFile(path);
        for (std::size_t row = 1; row < file_->rowCount(); ++row) {
            records_.push_back(readRow(*file_, static_cast<unsigned>(row)));
        }
    }

    const std::vector<Record>& records() const { return records_; }

    // The first record with the key; the last record when none has it; an empty record when
    // the table is empty.
    Record byKey(const std::string& key) const {
        for (const Record& record : records_) {
            if (record.key == key) return record;
        }
        return records_.empty() ? Record() : records_.back();
    }

private:
    std::unique_ptr<HCSVFile> file_;
    std::vector<Record> records_;
};

}  // namespace game
