#pragma once
// The player's saved progress in the engine's settings store: coins, the highest open level,
// each level's stars and scores, owned skills, the audio switches and the colour-blind mode.
// Numbers are stored as Base64 of their decimal text, and every such write is flushed at once. Also
// carries two values that are not saved: the current level and whether the level's tutorial has
// finished. The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>

#include "engine/base/ref.h"

namespace game {

class UserData : public engine::Ref {
public:
    static UserData* sharedUserData();
    static void destroyInstance();

    int GetUserGold();
    void SetUserGold(int gold);
    int GetUnlockLevel();
    // Stores the level, then sends "max_unlock_level" with it and reports the current level as
    // the player's level to the analytics. The flag is not used.
    void SetUnlockLevel(int level, bool unused = false);
    int GetLevelStarNum(int level);
    void SetLevelStarNum(int level, int stars);
    int GetLevelScore(int level);
    // Also raises the level's high score when `score` is at least the stored one.
    void SetLevelScore(int level, int score);
    int GetLevelHighScore(int level);
    void SetLevelHighScore(int level, int score);
    int GetDesignLevelNum();
    void SetDesignLevelNum(int count);
    int GetXXSkillNum(int skillType);
    void SetXXSkillNum(int skillType, int count);
    bool GetLevelDataInited();
    void SetLevelDataInited(bool inited);  // not flushed
    // "MUSIC_ON" is the sound-effect switch and "SOUND_ON" the music switch.
    bool GetIsMusicOn();
    void SetIsMusicOn(bool on);
    bool GetIsSoundOn();
    void SetIsSoundOn(bool on);
    // The colour-blind mode: every bubble colour wears its own symbol. Off until switched on;
    // a change is flushed, then sent as kColorBlindChanged so what is on screen follows at once.
    static constexpr const char* kColorBlindChanged = "color_blind_changed";
    bool GetIsColorBlindOn();
    void SetIsColorBlindOn(bool on);

    virtual bool getIsYingdaoEnd() const { return yingdaoEnd_; }
    virtual void setIsYingdaoEnd(bool ended) { yingdaoEnd_ = ended; }

    // The encoded write and read. An absent key, or a stored text that decodes to nothing,
    // reads as the default text; otherwise the decoded text's leading digits (0 when none). A
    // stored text that is not the encoding of a number, or an entry of another type, is reported
    // to the store as damaged (logged, its file kept); a plain number reads as that number.
    void SetValueByKey(const char* key, const char* value);
    int GetValueByKey(const char* key, const char* defaultText);

    int curLevel = 1;

private:
    UserData() = default;
    void setNumber(const std::string& key, int value);

    bool yingdaoEnd_ = false;
    static UserData* mUserData;
};

}  // namespace game
