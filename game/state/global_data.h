#pragma once
// The state that screens hand to each other (gift shots, the level just ended, which scene the
// loading screen opens), the cached coins and skill counts, and the screen width. Creating it
// does the start-up work: the UI configuration is read, the levels are counted and, on the very
// first start, the saved progress is filled with the starting coins, skills and open level.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

namespace game {

struct USER_SKILL {
    int count = 0;
    int skillType = 0;
};

class GlobalData {
public:
    // The first call creates the instance and runs initData.
    static GlobalData* sharedGlobalData();
    static void destroyInstance();
    // Whether the instance exists: the progress is open (from the launch to the exit).
    static bool isCreated() { return m_GlobalData != nullptr; }

    void initData();

    // Through the saved progress, cached; coins of 0 or less are read again at each call.
    int GetUserGold();
    void SetUserGold(int gold);
    int GetXXSkillNum(int skillType);
    void SetXXSkillNum(int skillType, int count);

    // Credits the coin pack of a purchase product id ("com.velmaroot.coins1" to "...coins5");
    // an unknown id, or a pack the configuration lacks (logged), changes nothing.
    void ShopSuccess(const std::string& productId);

    int getGiftBubbleNum() const { return giftBubbleNum_; }
    void setGiftBubbleNum(int count) { giftBubbleNum_ = count; }
    bool getGiftShow() const { return giftShow_; }
    void setGiftShow(bool shown) { giftShow_ = shown; }
    bool getGiftOrGame() const { return giftOrGame_; }
    void setGiftOrGame(bool toMap) { giftOrGame_ = toMap; }
    // A revive by video is pending: the offer of more shots on the running level asked for a
    // video and is still there (it clears the flag when it goes).
    bool getfreeFuhuo() const { return freeFuhuo_; }
    void setfreeFuhuo(bool pending) { freeFuhuo_ = pending; }
    const std::string& getLevelPointFilePath() const { return levelPointFilePath_; }
    int getBuySkillType() const { return buySkillType_; }
    void setBuySkillType(int skillType) { buySkillType_ = skillType; }
    void setSlectedUiSkill(bool first, bool second, bool third);
    // Copies the three choices out and clears them: a one-shot hand-over into the next level.
    void getSlectedUiSkill(bool& first, bool& second, bool& third);
    void setCurrentGainScoreandStar(int score, int stars);
    void getCurrentGainScoreandStar(int& score, int& stars) const;
    bool getGameWin() const { return gameWin_; }
    void setGameWin(bool won) { gameWin_ = won; }
    // Result screens shown in this run of the application.
    int getGameResut() const { return gameResut_; }
    void setGameResut(int count) { gameResut_ = count; }
    bool getOpa() const { return opa_; }
    // Returns the previous value.
    bool setOpa(bool overSkillDialog);

    float screenWidth = 720.0f;
    bool wideScreen = false;

private:
    GlobalData();
    void firstStart(int designLevels, int levelFiles);

    int giftBubbleNum_ = 0;
    bool giftShow_ = false;
    bool giftOrGame_ = false;
    bool freeFuhuo_ = false;
    std::string levelPointFilePath_;
    int buySkillType_ = 0;
    bool selectedSkills_[3] = {false, false, false};
    int gainedScore_ = 0;
    int gainedStars_ = 0;
    bool gameWin_ = false;
    int gameResut_ = 0;
    bool opa_ = false;
    int cachedGold_ = -1;
    std::vector<USER_SKILL> skillCache_;

    static GlobalData* m_GlobalData;
};

}  // namespace game
