#pragma once
// The catalogue "CSV/BubbleUp.csv": the overlays drawn over bubbles (the "F" key of a level's
// bubbles).
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/data/catalogue_object.h"

namespace game {

class UpData : public Catalogue<UpData, Up_Ddata> {
public:
    static constexpr const char* kFile = "CSV/BubbleUp.csv";

    static UpData* SharedUpDate() { return shared(); }
    const std::vector<Up_Ddata>& GetUpDate() const { return records(); }
    Up_Ddata GetUpDateByKey(const std::string& key) const { return byKey(key); }
};

}  // namespace game
