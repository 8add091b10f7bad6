#pragma once
// The catalogue "CSV/BubbleDown.csv": the bottom objects (the level files' "tile" entries).
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "game/data/catalogue_object.h"
#include "game/data/catalogue_table.h"

namespace game {

class DownData {
public:
    static DownData* SharedDownDate();
    static void destroyInstance();

    // Reads "CSV/BubbleDown.csv" once.
    void initData();
    const std::vector<Down_Ddata>& GetDownDate() const { return table_.records(); }
    // A copy of the first row with the key, or of the last row when no row has it.
    Down_Ddata GetDownDateByKey(const std::string& key) const { return table_.byKey(key); }

private:
    CatalogueTable<Down_Ddata> table_;
    static DownData* sInstance;
};

}  // namespace game
