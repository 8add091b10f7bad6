/*
 * Keeps the state that screens share in one instance and prepares the saved progress at start-up.
 * The first `sharedGlobalData` call reads the configuration, counts the levels and, when the
 * marker is not set, runs `firstStart`. Coins and skill counts go to `UserData` and are read back
 * into a cache that serves later reads. `ShopSuccess` uses that path to credit a purchase before
 * it tells the rest of the game. The other hand-over values live in memory only and end with the
 * instance.
 */
#include "game/state/global_data.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/log.h"
#include "engine/events/notification_center.h"
#include "engine/platform/settings_store.h"
#include "game/data/level_map_data.h"
#include "game/data/ui_config.h"
#include "game/state/coin_packs.h"
#include "game/state/settings_keys.h"
#include "game/state/state_hooks.h"
#include "game/state/user_data.h"

namespace game {

GlobalData* GlobalData::m_GlobalData = nullptr;

GlobalData::GlobalData() : levelPointFilePath_(LevelMapData::kPointFile) {}

GlobalData* GlobalData::sharedGlobalData() {
    if (!m_GlobalData) {
        m_GlobalData = new GlobalData();
        // Runs after the pointer is set, so a call to `sharedGlobalData` from within the start-up
        // work gets this instance instead of creating another.
        m_GlobalData->initData();
    }
    return m_GlobalData;
}

void GlobalData::destroyInstance() {
    delete m_GlobalData;
    // Null makes `isCreated` false and lets the next `sharedGlobalData` call build a fresh
    // instance.
    m_GlobalData = nullptr;
}

void GlobalData::initData() {
    engine::SettingsStore::Batch oneWrite;  // the first start's fill reaches the disk at once
    UiConfig* config = UiConfig::getInstance();
    config->InitUiConfig("UI/ui_cfg.json");
    int levelFiles = config->getMaxConfigLevel("Level/Level_%d.json");
    int designLevels =
        static_cast<int>(LevelMapData::ShareLevelMapData()->GetUserLevelData().size());

    UserData* progress = UserData::sharedUserData();
    // The stored number only grows: with 120 stored and 100 in the data it stays 120.
    if (progress->GetDesignLevelNum() < designLevels) progress->SetDesignLevelNum(designLevels);
    if (!progress->GetLevelDataInited()) firstStart(designLevels, levelFiles);
    // The smaller count wins, since a level needs both its data and its file: 120 designed levels
    // and 100 files unlock 100.
    if (config->debug) progress->SetUnlockLevel(std::min(designLevels, levelFiles), false);
}

void GlobalData::firstStart(int designLevels, int levelFiles) {
    // Without the marker but with progress, the file lost the marker to damage: only the
    // progress that is missing is filled, so that the entries read back are not reset (the
    // audio switches are set as at every first start).
    const engine::SettingsStore& store = engine::SettingsStore::shared();
    const auto missing = [&store](const std::string& key) { return !store.contains(key); };
    if (!missing(settings_key::kUnlockLevel) || !missing(settings_key::kUserGold)) {
        engine::Log::write(
            "global state: progress without the first-start marker; only what "
            "is missing is filled in");
    }
    UserData* progress = UserData::sharedUserData();
    if (missing(settings_key::kDesignLevelNum)) progress->SetDesignLevelNum(designLevels);
    // Both ends are included, so 100 levels give 101 entries, 0 to 100.
    for (int level = 0; level <= designLevels; ++level) {
        const std::string number = std::to_string(level);
        if (missing(settings_key::kLevelScore + number)) progress->SetLevelScore(level, 0);
        if (missing(settings_key::kLevelStar + number)) progress->SetLevelStarNum(level, 0);
    }
    if (missing(settings_key::kUserGold)) SetUserGold(UiConfig::getInstance()->initgold);
    for (const INITSKILL& skill : UiConfig::getInstance()->initskill) {
        if (missing(settings_key::kSkillNum + std::to_string(skill.skillth))) {
            SetXXSkillNum(skill.skillth, skill.num);
        }
    }
    if (missing(settings_key::kUnlockLevel)) {
        // Without any level file no level is opened.
        progress->SetUnlockLevel(levelFiles >= 1 ? 1 : 0, false);
    }
    StateHooks::shared().musicSwitch(true);
    StateHooks::shared().effectSwitch(true);
    // Set last, so a start that ends before this line runs the fill again.
    progress->SetLevelDataInited(true);
}

int GlobalData::GetUserGold() {
    // The cache starts at -1, which makes the first call read the saved coins.
    if (cachedGold_ <= 0) cachedGold_ = UserData::sharedUserData()->GetUserGold();
    return cachedGold_;
}

void GlobalData::SetUserGold(int gold) {
    UserData::sharedUserData()->SetUserGold(gold);
    // Reading back keeps the cache equal to what the progress really holds, even if that differs
    // from `gold`.
    cachedGold_ = UserData::sharedUserData()->GetUserGold();
}

int GlobalData::GetXXSkillNum(int skillType) {
    for (const USER_SKILL& skill : skillCache_) {
        if (skill.skillType == skillType) return skill.count;
    }
    // `USER_SKILL` has the count first and the type second; both are int, so swapped values would
    // still compile.
    USER_SKILL skill{UserData::sharedUserData()->GetXXSkillNum(skillType), skillType};
    skillCache_.push_back(skill);
    return skill.count;
}

void GlobalData::SetXXSkillNum(int skillType, int count) {
    UserData::sharedUserData()->SetXXSkillNum(skillType, count);
    int stored = UserData::sharedUserData()->GetXXSkillNum(skillType);
    for (USER_SKILL& skill : skillCache_) {
        if (skill.skillType == skillType) {
            skill.count = stored;
            return;
        }
    }
    // Reached only when the type is not cached yet, which keeps one entry per type.
    skillCache_.push_back({stored, skillType});
}

void GlobalData::ShopSuccess(const std::string& productId) {
    const std::vector<SHOPCONFIG>& shop = UiConfig::getInstance()->shop;
    for (std::size_t pack = 0; pack < std::size(kCoinPacks); ++pack) {
        if (productId != kCoinPacks[pack].productId) continue;
        // The configuration may list fewer packs than the table: with 3 entries, the fourth pack
        // (index 3) stops here.
        if (pack >= shop.size()) {
            engine::Log::write(
                "shop: \"%s\" bought but the configuration has %zu coin packs; "
                "nothing credited",
                productId.c_str(), shop.size());
            return;
        }
        // A damaged store can hold any number; the sum stays within an int.
        long long coins = static_cast<long long>(GetUserGold()) + shop[pack].goldnumber;
        // With 2147483600 coins, a pack of 100 would make 2147483700; the clamp stores 2147483647
        // instead of wrapping round.
        SetUserGold(static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX)));
        // Posted after the coins are stored, so a receiver that asks for them gets the new amount.
        engine::NotificationCenter::shared().post(kCoinPacks[pack].notification);
        StateHooks::shared().effect("buy");
        StateHooks::shared().event(kCoinPacks[pack].event, kCoinPacks[pack].event, 1);
        return;
    }
}

void GlobalData::setSlectedUiSkill(bool first, bool second, bool third) {
    selectedSkills_[0] = first;
    selectedSkills_[1] = second;
    selectedSkills_[2] = third;
}

void GlobalData::getSlectedUiSkill(bool& first, bool& second, bool& third) {
    first = selectedSkills_[0];
    second = selectedSkills_[1];
    third = selectedSkills_[2];
    setSlectedUiSkill(false, false, false);
}

void GlobalData::setCurrentGainScoreandStar(int score, int stars) {
    gainedScore_ = score;
    gainedStars_ = stars;
}

void GlobalData::getCurrentGainScoreandStar(int& score, int& stars) const {
    score = gainedScore_;
    stars = gainedStars_;
}

bool GlobalData::setOpa(bool overSkillDialog) {
    bool previous = opa_;
    opa_ = overSkillDialog;
    return previous;
}

}  // namespace game
