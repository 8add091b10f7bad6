#pragma once
// The catalogue "CSV/BubbleDown.csv": the bottom objects (the level files' "tile" entries).
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "game/data/catalogue.h"
#include "game/data/catalogue_object.h"

namespace game {

class DownData : public Catalogue<DownData, Down_Ddata> {
public:
    static constexpr const char* kFile = "CSV/BubbleDown.csv";

    static DownData* SharedDownDate() { return shared(); }
    const std::vector<Down_Ddata>& GetDownDate() const { return records(); }
    Down_Ddata GetDownDateByKey(const std::string& key) const { return byKey(key); }
};

}  // namespace game
