/*
 * Manages the single bottom-object catalogue; creating it reads no rows, so initData must run
 * before look-ups can find any.
 */
#include "game/data/down_data.h"

#include "game/data/catalogue_fields.h"

namespace game {

DownData* DownData::sInstance = nullptr;

DownData* DownData::SharedDownDate() {
    if (!sInstance) sInstance = new DownData();
    return sInstance;
}

void DownData::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void DownData::initData() {
    table_.read("CSV/BubbleDown.csv", &ReadCsvRow<CatalogueObject>);
}

}  // namespace game
