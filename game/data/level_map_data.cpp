/*
 * Loads the level buttons on first use into one full list, plus a copy in the list of the row's
 * page. Look-ups then go by page or by level number without touching the file.
 */
#include "game/data/level_map_data.h"

#include "engine/base/log.h"
#include "game/data/catalogue_fields.h"

namespace game {

LevelMapData* LevelMapData::m_LevelData = nullptr;

LevelMapData* LevelMapData::ShareLevelMapData() {
    if (!m_LevelData) {
        m_LevelData = new LevelMapData();
        m_LevelData->initData();
    }
    return m_LevelData;
}

void LevelMapData::destroyInstance() {
    // References returned by the getters die here; the next ShareLevelMapData reads the table
    // anew.
    delete m_LevelData;
    m_LevelData = nullptr;
}

void LevelMapData::initData() {
    if (file_) return;
    file_ = std::make_unique<HCSVFile>(",");
    file_->openFile(kPointFile);
    for (unsigned row = 1; row < file_->rowCount(); ++row) {
        UserLevelData level = ReadCsvRow<UserLevelData>(*file_, row);
        // The page number is the index itself: 10 is the last of the 11 slots, and 11 would write
        // past the end.
        if (level.page >= 1 && level.page <= kPageCount) {
            pages_[level.page].push_back(level);
        } else {
            engine::Log::write(
                "level map: level %d is on page %d, outside 1 to %d; it shows on "
                "no page",
                level.id, level.page, kPageCount);
        }
        all_.push_back(level);
    }
}

const std::vector<UserLevelData>& LevelMapData::GetMapLevelData(int page) const {
    // Static because the caller receives a reference that must outlive this call.
    static const std::vector<UserLevelData> kNoRows;
    if (page == 0) return all_;
    if (page < 1 || page > kPageCount) return kNoRows;
    return pages_[page];
}

UserLevelData LevelMapData::GetUserLevelDataByID(int id) const {
    for (const UserLevelData& level : all_) {
        if (level.id == id) return level;
    }
    // A miss is silent: if the table ends with level 50, asking for 51 returns level 50.
    return all_.empty() ? UserLevelData() : all_.back();
}

}  // namespace game
