/*
 * Turns catalogue rows into the names of the armature files they need, and holds the fixed names
 * beside them. Each row is expanded on its own, and the results are appended catalogue by
 * catalogue. The catalogue list is built anew at each call, so it follows what has been read; the
 * fixed one is built once and shared.
 */
#include "game/data/armature_files.h"

#include "engine/base/log.h"
#include "game/data/bubble_data.h"
#include "game/data/down_data.h"
#include "game/data/int_pattern.h"
#include "game/data/up_data.h"

namespace game {

std::vector<std::string> ArmatureFilesOf(const std::string& armFile, int armFileCount) {
    std::vector<std::string> files;
    if (armFileCount < 1) {
        if (!armFile.empty()) files.push_back(armFile);
        return files;
    }
    // A count of 100 still passes; 101 is logged and yields no files at all, not the first
    // hundred.
    if (armFileCount > kMaxArmatureFilesPerRow) {
        engine::Log::write("content: %d armature files for \"%.80s\" refused (%d at most)",
                           armFileCount, armFile.c_str(), kMaxArmatureFilesPerRow);
        return files;
    }
    for (int number = 1; number <= armFileCount; ++number) {
        std::string file;
        // The number fills both conversions: a count of 2 turns "Arm/gem%d/gem%d.json" into
        // "Arm/gem1/gem1.json" and "Arm/gem2/gem2.json". A refusal stops the loop and keeps what
        // was built before it.
        if (!FormatIntPattern(armFile, {number, number}, file)) break;
        files.push_back(file);
    }
    return files;
}

namespace {
template <class Record>
void appendFilesOf(const std::vector<Record>& records, std::vector<std::string>& files) {
    for (const Record& record : records) {
        // The returned vector lives until the loop ends, so its strings can be moved out.
        for (std::string& file : ArmatureFilesOf(record.armFile, record.armFileCount)) {
            files.push_back(std::move(file));
        }
    }
}
}  // namespace

// Repeats are kept: two rows naming one file list it twice.
std::vector<std::string> CatalogueArmatureFiles() {
    std::vector<std::string> files;
    appendFilesOf(BubbleData::SharedBubbleDate()->GetBubbleDate(), files);
    appendFilesOf(DownData::SharedDownDate()->GetDownDate(), files);
    appendFilesOf(UpData::SharedUpDate()->GetUpDate(), files);
    return files;
}

const std::vector<std::string>& FixedArmatureFiles() {
    static const std::vector<std::string> files = {
        "MaoQiu/maoqiu_hong/maoqiu_hong.ExportJson",
        "MaoQiu/maoqiu_huang/maoqiu_huang.ExportJson",
        "MaoQiu/maoqiu_lan/maoqiu_lan.ExportJson",
        "Skill/fireball/fireball.ExportJson",
        "Skill/zhadan/zhadan.ExportJson",
        "Skill/caiqiu/caiqiu.ExportJson",
        "Skill/tube/tube.ExportJson",
        "Skill/ballRound/ballRound.ExportJson",
        "Skill/shandianEnd/shandianEnd.ExportJson",
        "Skill/glowEnd/glowEnd.ExportJson",
        "lightball/lightball.ExportJson",
        "coin/coin.ExportJson",
        kColorSymbolsFile,
    };
    return files;
}

}  // namespace game
