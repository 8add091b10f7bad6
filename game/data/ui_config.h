#pragma once
// The screens' tuning, "UI/ui_cfg.json", read once at start: starting coins and skills, the coin
// packs, the skill offers, goal looks, score labels, shots-left colours, combo effects, tutorial
// pages and a few texts. A file that is missing, not JSON or not an object leaves every member
// at its initial value.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <string>
#include <vector>

#include "game/data/ui_config_records.h"

namespace game {

class UiConfig {
public:
    static UiConfig* getInstance();
    static void destroyInstance();

    // Fills the members from the file; lists are replaced, so a second read does not append.
    // False (nothing changed) when the file is missing or not a JSON object.
    bool InitUiConfig(const char* path);

    // The number of level files named by the pattern with one integer conversion, counted once
    // and cached: later calls return the cache with or without a pattern. Without a pattern and
    // before any counting, -1. A refused pattern (see FormatIntPattern) counts nothing: -1.
    int getMaxConfigLevel(const char* pattern = nullptr);
    // The picture of a map page; the last entry's when no entry has the page; "" for none.
    std::string getScrollViewBg(int page) const;
    // The picture of a star count; the first entry's when none has it; "" for none.
    std::string getScrollMenuPic(int stars) const;
    bool getHaveGuid(int level) const;
    // The level's tutorial; the first tutorial when the level has none; empty when none exist.
    GUIDPARAM getGuidPicArray(int level) const;

    bool debug = false;
    int initgold = 0;
    int levelCount = 0;
    std::vector<INITSKILL> initskill;
    std::vector<GUIDPARAM> guid_param;
    std::vector<SHOPCONFIG> shop;
    std::vector<SKILLITEMS> skillitems;
    SKILLCHOICE selectedskill;
    SKILLCHOICE mainskill;
    std::vector<GOALMAP> goalmaps;
    MAINADD5 mainadd5;
    int add3bubblenum = 3;
    std::vector<SCROLLVIEWBG> scrollviewbg;
    std::vector<SCROLLMENUPIC> scrollmenupic;
    std::vector<SCOREPARAM> scoreparam;
    std::vector<BIGSCOREPARAM> bigscoreparam;
    std::vector<ENCOURAGE> encourage;
    LAVEBUBBLEPARAM lavebubbleparam;
    std::vector<LAVEBUBBLECOLOR> lavebubblecolor;
    std::vector<BUYNOTICE> buy_notice;
    std::vector<SELECTEDNOTICE> selected_notice;
    MAINLVPARAM mainlvparam;
    std::vector<COMBOFONT> ComboFont;
    std::vector<COMBOFONTPARAM> ComboFontParam;
    std::vector<COMBOARM> ComboArm;
    std::vector<COMBOARMPARAM> ComboArmParam;
    int maxConfigLevel = -1;

private:
    static UiConfig* sInstance;
};

}  // namespace game
