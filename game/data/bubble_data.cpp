#include "game/data/bubble_data.h"

#include "game/data/catalogue_fields.h"
#include "game/data/int_pattern.h"

namespace game {

BubbleData* BubbleData::sInstance = nullptr;

BubbleData* BubbleData::SharedBubbleDate() {
    if (!sInstance) sInstance = new BubbleData();
    return sInstance;
}

void BubbleData::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

void BubbleData::initData() {
    table_.read("CSV/Bubble.csv", &BubbleData::readRow);
}

BUBBLE_DATA BubbleData::readRow(const HCSVFile& table, unsigned row) {
    return ReadCsvRow<BUBBLE_DATA>(table, row);
}

std::string BubbleArmatureName(const BUBBLE_DATA& bubble) {
    if (bubble.bodyMode != "1") return bubble.armName;
    std::string name;
    FormatIntPattern(bubble.armName, {bubble.colorIndex}, name);
    return name;
}

}  // namespace game
