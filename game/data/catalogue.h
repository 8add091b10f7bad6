#pragma once
// The one reader of the three bubble catalogues ("CSV/Bubble.csv", "CSV/BubbleDown.csv",
// "CSV/BubbleUp.csv"): a CSV table read once, its rows 1 to the last turned into records in file
// order (row 0 is the header) through the record's field table (catalogue_fields.h), and the
// look-up by key that answers a miss with the last row, so content that names an unknown kind
// still gets a drawable bubble.
//
// Each catalogue is this class for its own type, record and file: `class DownData : public
// Catalogue<DownData, Down_Ddata>` with `static constexpr const char* kFile`, its accessors
// under the game's names as one-line forwards, and its instance created on first use.

#include <memory>
#include <string>
#include <vector>

#include "game/data/hcsv_file.h"

namespace game {

template <class Catalogued, class Record>
class Catalogue {
public:
    // The catalogue, created empty on the first call; it lives until destroyInstance.
    static Catalogued* shared() {
        if (!sInstance) sInstance = new Catalogued();
        return sInstance;
    }
    static void destroyInstance() {
        delete sInstance;
        sInstance = nullptr;
    }

    // Reads the catalogue's file once; later calls do nothing. A missing file leaves it empty.
    // Defined in catalogue.cpp for the three catalogues.
    void initData();

    const std::vector<Record>& records() const { return records_; }

    // A copy of the first record with the key; of the last record when none has it; an empty
    // record when the table is empty.
    Record byKey(const std::string& key) const {
        for (const Record& record : records_) {
            if (record.key == key) return record;
        }
        return records_.empty() ? Record() : records_.back();
    }

protected:
    Catalogue() = default;

private:
    std::unique_ptr<HCSVFile> file_;
    std::vector<Record> records_;
    static inline Catalogued* sInstance = nullptr;
};

}  // namespace game
