#pragma once
// The catalogue "CSV/BubbleUp.csv": the overlays drawn over bubbles (the "F" key of a level's
// bubbles).
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "game/data/catalogue_object.h"
#include "game/data/catalogue_table.h"

namespace game {

class UpData {
public:
    static UpData* SharedUpDate();
    static void destroyInstance();

    // Reads "CSV/BubbleUp.csv" once.
    void initData();
    const std::vector<Up_Ddata>& GetUpDate() const { return table_.records(); }
    // A copy of the first row with the key, or of the last row when no row has it.
    Up_Ddata GetUpDateByKey(const std::string& key) const { return table_.byKey(key); }

private:
    CatalogueTable<Up_Ddata> table_;
    static UpData* sInstance;
};

}  // namespace game
