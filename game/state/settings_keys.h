#pragma once
// Every key of the saved progress in the settings store. Keys with "%d" take a level or skill
// number. "Encoded" values are Base64 of their decimal text (UserData); the rest are the
// store's own entries, written directly by the screens that own them.

namespace game {
namespace settings_key {

// Encoded numbers.
constexpr const char* kUserGold = "USER_GOLD";
constexpr const char* kUnlockLevel = "UNLOCK_LEVEL";
constexpr const char* kLevelStar = "LEVEL_STAR_";             // + level number
constexpr const char* kLevelScore = "LEVEL_SCORE_";           // + level number
constexpr const char* kLevelHighScore = "LEVEL_HIGH_SCORE_";  // + level number
constexpr const char* kDesignLevelNum = "DESIGN_LEVEL_NUM";
constexpr const char* kSkillNum = "SKILL_NUM_";  // + skill type

// Plain entries.
constexpr const char* kGameIsInited = "TheGameIsInited";             // bool
constexpr const char* kMusicOn = "MUSIC_ON";                         // bool: the sound effects
constexpr const char* kSoundOn = "SOUND_ON";                         // bool: the background music
constexpr const char* kFirstTimeValue = "FIRST_TIME_VALUE";          // bool
constexpr const char* kSoundVolumePercent = "SOUND_VOLUME_PERCENT";  // float
constexpr const char* kMusicVolumePercent = "MUSIC_VOLUME_PERCENT";  // float
constexpr const char* kHaveRate = "HAVE_RATE";                       // bool
constexpr const char* kHaveRateLevel = "HAVE_RATE_LEVEL";            // int
constexpr const char* kGameResurrection = "GAME_RESURRECTION";       // int
constexpr const char* kColorBlindOn = "COLOR_BLIND_ON";              // bool: colour symbols shown

}  // namespace settings_key
}  // namespace game
