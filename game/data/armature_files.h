#pragma once
// The armature files that the catalogues need registered before their kinds can be drawn.
// A row whose file count is below 1 names one file; otherwise its file text is a pattern with two
// integer conversions, both filled with 1, 2, ... up to the count ("Arm/gem%d/gem%d.json").

#include <string>
#include <vector>

namespace game {

// More than this many numbered files for one row is taken as a content error.
constexpr int kMaxArmatureFilesPerRow = 100;

// The files of one row; refused patterns (logged) and empty names are left out.
std::vector<std::string> ArmatureFilesOf(const std::string& armFile, int armFileCount);

// Every file of the bubble, bottom-object and overlay catalogues, in that order, as read so far.
std::vector<std::string> CatalogueArmatureFiles();

// The colour-blind mode's marks alone, one armature "symbol_N" per colour number N: the HUD's
// goal picture shows them, the level preview draws them.
constexpr const char* kColorSymbolsFile = "Bubble/symbols/symbols.ExportJson";

// The files registered at start-up after the catalogues' ones: furballs, skills, tubes and the
// effects of the rules, the coin of the reward screens and the colours' marks.
const std::vector<std::string>& FixedArmatureFiles();

}  // namespace game
