/*
 * Holds the current level and refills it from that level's JSON file. Loading first reads and
 * parses the whole text, and both failure exits come before the first member is written. Then one
 * generic list reader replaces each list, using a small function per record type to copy fields
 * and reject entries without a key. Thresholds, goal and shot count follow.
 */
#include "game/data/level_data.h"

#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "game/data/json_fields.h"

namespace game {

LevelData* LevelData::sInstance = nullptr;

LevelData* LevelData::getInstance() {
    if (!sInstance) sInstance = new LevelData();
    return sInstance;
}

void LevelData::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

namespace {

using rapidjson::Value;

// Calls `read` for each element of the member's array; `read` says whether to keep the record.
template <class Record, class Reader>
void readList(const Value& root, const char* name, std::vector<Record>& list, Reader read,
              const std::string& path) {
    // Cleared before the array is looked up, so a file without this list yields an empty one
    // instead of the last level's entries.
    list.clear();
    const Value* array = JsonArray(root, name);
    if (!array) return;
    for (rapidjson::SizeType index = 0; index < array->Size(); ++index) {
        // A fresh record per entry keeps the defaults of fields the reader does not set and stops
        // values leaking from the entry before.
        Record record;
        if (read((*array)[index], record)) {
            list.push_back(record);
        } else {
            engine::Log::write("level: %s: \"%s\" entry %u has no key, skipped", path.c_str(), name,
                               index);
        }
    }
}

bool readBubble(const Value& entry, LEVELDATA& bubble) {
    // An entry that is not an object fails here too, since it has no members, and is skipped like
    // one without a key.
    if (!JsonText(entry, "key", bubble.key)) return false;
    bubble.x = JsonInt(entry, "x");
    bubble.y = JsonInt(entry, "y");
    bubble.T = JsonInt(entry, "T");
    bubble.I = JsonInt(entry, "I");
    bubble.C = JsonInt(entry, "C");
    if (!JsonText(entry, "F", bubble.F)) {  // F keeps its "N"
        engine::Log::write("level: bubble \"%s\" at %d,%d has no \"F\", read as \"N\"",
                           bubble.key.c_str(), bubble.x, bubble.y);
    }
    return true;
}

bool readCellObject(const Value& entry, CellObject& object) {
    if (!JsonText(entry, "key", object.key)) return false;
    object.x = JsonInt(entry, "x");
    object.y = JsonInt(entry, "y");
    object.T = JsonInt(entry, "T");
    return true;
}

bool readObjChance(const Value& entry, ObjChance& chance) {
    // Member names are case-sensitive: this list uses "Key", while bubbles and cell objects use
    // "key".
    if (!JsonText(entry, "Key", chance.Key)) return false;
    chance.P = JsonInt(entry, "P");
    return true;
}

}  // namespace

bool LevelData::InitLveleData(int level) {
    std::string path = "Level/Level_" + std::to_string(level) + ".json";
    std::string text;
    if (!engine::FileAccess::shared().readAll(path, text)) {
        engine::Log::write("level: %s cannot be read, the previous level stays", path.c_str());
        return false;
    }
    // Records copy their text out of the document, so it can be dropped when loading ends.
    rapidjson::Document root;
    if (!ParseJsonObject(text, root, path.c_str())) return false;

    readList(root, "ObjChance", objChances, readObjChance, path);
    readList(root, "bubble", bubbles, readBubble, path);
    readList(root, "sub", subs, readCellObject, path);
    readList(root, "tile", tiles, readCellObject, path);

    // An empty object stands in for a missing section, so the reads below give 0 without null
    // checks or log lines.
    static const Value kNone(rapidjson::kObjectType);
    const Value* star = JsonObject(root, "Star");
    const Value& stars = star ? *star : kNone;
    star1 = JsonInt(stars, "star1");
    star2 = JsonInt(stars, "star2");
    star3 = JsonInt(stars, "star3");

    const Value* type = JsonObject(root, "LevelType");
    const Value& goal = type ? *type : kNone;
    // A missing "LevelType" reads as 0 and therefore becomes BottomObjects.
    goalType = static_cast<GoalKind>(JsonInt(goal, "Type"));
    goalNumber = JsonInt(goal, "Number");
    // A failed text read leaves its target alone, so the previous level's key must be cleared
    // first. The missing key is logged only when the section exists.
    goalKey.clear();
    if (type && !JsonText(goal, "Key", goalKey)) {
        engine::Log::write("level: %s: \"LevelType\" has no \"Key\", read as empty", path.c_str());
    }
    ballNumber = JsonInt(root, "BallNumber");
    return true;
}

}  // namespace game
