/*
 * Reads the bubble catalogue into records through a row reader handed to the shared table, and
 * works out a bubble's armature name. The catalogue object is created on first request and stays
 * empty until initData runs.
 */
#include "game/data/bubble_data.h"

#include "game/data/int_pattern.h"
#include "game/data/text_number.h"

namespace game {

BubbleData* BubbleData::sInstance = nullptr;

BubbleData* BubbleData::SharedBubbleDate() {
    if (!sInstance) sInstance = new BubbleData();
    return sInstance;
}

void BubbleData::destroyInstance() {
    delete sInstance;
    // Without the null the next request would return the deleted object; with it a new, unread
    // catalogue is made.
    sInstance = nullptr;
}

void BubbleData::initData() {
    table_.read("CSV/Bubble.csv", &BubbleData::readRow);
}

BUBBLE_DATA BubbleData::readRow(const HCSVFile& table, unsigned row) {
    auto text = [&](unsigned col) { return std::string(table.getData(row, col)); };
    // The fields piece and colorIndex stay 0 here, as they come from the level entry and not from
    // the table.
    BUBBLE_DATA bubble;
    bubble.key = text(0);
    bubble.colorText = text(1);
    bubble.armName = text(2);
    bubble.text3 = text(3);
    bubble.text4 = text(4);
    bubble.text5 = text(5);
    bubble.text6 = text(6);
    bubble.text7 = text(7);
    bubble.bodyMode = text(8);
    bubble.armFile = text(9);
    bubble.armFileCount = TextToInt(table.getData(row, 10));
    bubble.kind = static_cast<BubbleKind>(TextToInt(table.getData(row, 11)));
    bubble.scoreKey = text(13);  // column 12 is not read
    return bubble;
}

std::string BubbleArmatureName(const BUBBLE_DATA& bubble) {
    if (bubble.bodyMode != "1") return bubble.armName;
    std::string name;
    FormatIntPattern(bubble.armName, {bubble.colorIndex}, name);
    return name;
}

}  // namespace game
