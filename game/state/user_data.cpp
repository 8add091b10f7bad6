/*
 * Maps the player's progress onto entries of the settings store. Numbers go out through
 * SetValueByKey, which encodes and flushes, and come back through GetValueByKey, which looks at
 * the entry's type and encoding before it trusts the text; the on/off switches are plain bools and
 * skip both. Per-level and per-skill values share a key prefix with the number appended. The one
 * shared object holds only the unsaved values, so dropping it loses no stored progress.
 */
#include "game/state/user_data.h"

#include <cstring>

#include "engine/events/notification_center.h"
#include "engine/platform/settings_store.h"
#include "game/data/text_number.h"
#include "game/state/base64.h"
#include "game/state/settings_keys.h"
#include "game/state/state_hooks.h"

namespace game {

namespace key = settings_key;

UserData* UserData::mUserData = nullptr;

namespace {
engine::SettingsStore& store() {
    return engine::SettingsStore::shared();
}

std::string numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// What the encoded write stores: the Base64 of a whole number's decimal text.
bool isEncodedNumber(const std::string& stored, const std::string& decoded) {
    // Empty text and a lone "-" have no digits: the sign count then equals the size and the text
    // is refused.
    const std::size_t sign = !decoded.empty() && decoded[0] == '-' ? 1 : 0;
    if (sign == decoded.size()) return false;
    for (std::size_t at = sign; at < decoded.size(); ++at) {
        if (decoded[at] < '0' || decoded[at] > '9') return false;
    }
    // Encoding the digits again must give the stored text exactly. "MTIw" decodes to "120" and
    // encodes back to "MTIw", while a text that merely happens to decode to digits is caught here.
    return encryptStr(decoded.data(), static_cast<int>(decoded.size())) == stored;
}
}  // namespace

UserData* UserData::sharedUserData() {
    if (!mUserData) mUserData = new UserData();
    return mUserData;
}

// The next sharedUserData() builds a fresh object, with curLevel back at 1 and the tutorial flag
// false.
void UserData::destroyInstance() {
    if (mUserData) mUserData->release();
    mUserData = nullptr;
}

// With a null key or value the stored entry stays as it was.
void UserData::SetValueByKey(const char* key, const char* value) {
    if (!key || !value) return;
    store().setString(key, encryptStr(value, static_cast<int>(std::strlen(value))));
    store().flush();
}

int UserData::GetValueByKey(const char* key, const char* defaultText) {
    const std::string fallback = defaultText ? defaultText : "";
    if (!key) return TextToInt(fallback.c_str());
    using Type = engine::SettingsStore::EntryType;
    // The type is looked at first because only a string entry can hold the encoded form; the other
    // types return before any decoding.
    switch (store().entryType(key)) {
        case Type::Absent:
            return TextToInt(fallback.c_str());
        case Type::String:
            break;
        case Type::Int:
        case Type::Float:
            store().reportDamagedEntry(key, "holds a plain number where an encoded one belongs");
            return store().getInt(key, 0);
        case Type::Bool:
            store().reportDamagedEntry(key, "holds a bool where an encoded number belongs");
            return TextToInt(fallback.c_str());
    }
    const std::string stored = store().getString(key, fallback);
    const std::string decoded = parseStr(stored);
    // The report does not stop the read: a stored text that decodes to "12x" is reported and still
    // gives 12.
    if (!isEncodedNumber(stored, decoded)) {
        store().reportDamagedEntry(
            key, "holds \"" + stored.substr(0, 24) + "\", not the encoding of a number");
    }
    return TextToInt(decoded.empty() ? fallback.c_str() : decoded.c_str());
}

void UserData::setNumber(const std::string& key, int value) {
    SetValueByKey(key.c_str(), std::to_string(value).c_str());
}

int UserData::GetUserGold() {
    return GetValueByKey(key::kUserGold, "0");
}
void UserData::SetUserGold(int gold) {
    setNumber(key::kUserGold, gold);
}

int UserData::GetUnlockLevel() {
    return GetValueByKey(key::kUnlockLevel, "1");
}

// The two analytics values can differ: with curLevel 3 and `level` 4, the event carries 4 and the
// player's level is sent as 3.
void UserData::SetUnlockLevel(int level, bool) {
    setNumber(key::kUnlockLevel, level);
    StateHooks::shared().event("max_unlock_level", "max_unlock_level", level);
    StateHooks::shared().userLevel(curLevel);
}

int UserData::GetLevelStarNum(int level) {
    return GetValueByKey(numbered(key::kLevelStar, level).c_str(), "0");
}
void UserData::SetLevelStarNum(int level, int stars) {
    setNumber(numbered(key::kLevelStar, level), stars);
}

int UserData::GetLevelScore(int level) {
    return GetValueByKey(numbered(key::kLevelScore, level).c_str(), "0");
}
void UserData::SetLevelScore(int level, int score) {
    setNumber(numbered(key::kLevelScore, level), score);
    // An absent high score reads as 0, so a first score of 0 also writes a high score. With 500
    // stored, 400 leaves it alone and 500 writes it again.
    if (score >= GetLevelHighScore(level)) SetLevelHighScore(level, score);
}

int UserData::GetLevelHighScore(int level) {
    return GetValueByKey(numbered(key::kLevelHighScore, level).c_str(), "0");
}
void UserData::SetLevelHighScore(int level, int score) {
    setNumber(numbered(key::kLevelHighScore, level), score);
}

int UserData::GetDesignLevelNum() {
    return GetValueByKey(key::kDesignLevelNum, "0");
}
void UserData::SetDesignLevelNum(int count) {
    setNumber(key::kDesignLevelNum, count);
}

int UserData::GetXXSkillNum(int skillType) {
    return GetValueByKey(numbered(key::kSkillNum, skillType).c_str(), "0");
}
void UserData::SetXXSkillNum(int skillType, int count) {
    setNumber(numbered(key::kSkillNum, skillType), count);
}

bool UserData::GetLevelDataInited() {
    return store().getBool(key::kGameIsInited, false);
}
void UserData::SetLevelDataInited(bool inited) {
    store().setBool(key::kGameIsInited, inited);
}

bool UserData::GetIsMusicOn() {
    // An absent entry reads as on, so sound effects play before anything was saved.
    return store().getBool(key::kMusicOn, true);
}
void UserData::SetIsMusicOn(bool on) {
    store().setBool(key::kMusicOn, on);
    store().flush();
}

bool UserData::GetIsSoundOn() {
    return store().getBool(key::kSoundOn, true);
}
void UserData::SetIsSoundOn(bool on) {
    store().setBool(key::kSoundOn, on);
    store().flush();
}

bool UserData::GetIsColorBlindOn() {
    return store().getBool(key::kColorBlindOn, false);
}
void UserData::SetIsColorBlindOn(bool on) {
    store().setBool(key::kColorBlindOn, on);
    store().flush();
    // Posted after the store has the new value, so an observer that calls GetIsColorBlindOn()
    // reads the new mode. It is sent even when the value did not change.
    engine::NotificationCenter::shared().post(kColorBlindChanged);
}

}  // namespace game
