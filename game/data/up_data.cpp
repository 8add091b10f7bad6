/*
 * Keeps one catalogue instance, built on first request; after destroyInstance a new one starts
 * unread until initData loads the table.
 */
#include "game/data/up_data.h"

#include "game/data/catalogue_fields.h"

namespace game {

UpData* UpData::sInstance = nullptr;

UpData* UpData::SharedUpDate() {
    if (!sInstance) sInstance = new UpData();
    return sInstance;
}

void UpData::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void UpData::initData() {
    table_.read("CSV/BubbleUp.csv", &ReadCsvRow<CatalogueObject>);
}

}  // namespace game
