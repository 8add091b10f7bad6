#pragma once
// The records of "UI/ui_cfg.json". Field names are the file's key names, spelling included
// ("socre", "heigh"), so the file is the vocabulary of the code.
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <array>
#include <string>
#include <vector>

namespace game {

struct INITSKILL {
    int skillth = 0;  // skill type
    int num = 0;      // count given at the first start
};

struct GUIDITEM {
    std::string picname;  // widget of the tutorial layout, or "guid_finger"
    int fontsize = 0;
    std::string noticestr;
};

struct GUIDPARAM {
    std::vector<GUIDITEM> picarray;  // pages in showing order
    int level = 0;
};

struct SHOPCONFIG {
    std::string pricestr;
    float price = 0;
    std::string goldstr;
    int goldnumber = 0;  // coins credited on purchase
    std::string discountstr;
};

struct SKILLIT {
    std::string beishustr;
    int beishunumber = 0;  // quantity bought
    std::string goldstr;
    int goldnumber = 0;  // price in coins
    std::string picpath;
    float scal = 0;
};

struct SKILLITEMS {
    std::array<SKILLIT, 3> param;  // the first offer's picture is the skill's picture
    int skillth = 0;               // kept; the position in the list is the skill type
};

struct SKILLCHOICE {
    int first = 0;
    float fscal = 0;
    int second = 0;
    float sscal = 0;
    int three = 0;
    float tscal = 0;
};

struct GOALMAP {
    std::string key;
    std::string name;
    std::string picpath;
    float scal = 0;
    float armscal = 0;
    float delay = 0;
    std::string static_;  // "static" in the file
    std::string fly;
    std::string collect;
    std::string remove;
    std::string armpath;
};

struct MAINADD5 {
    int goldnumber = 0;
    int addbubblenum = 0;
};

struct SCROLLVIEWBG {
    int page = 0;
    std::string bgpath;
};

struct SCROLLMENUPIC {
    int starnumber = 0;
    std::string picpath;
};

struct SCOREPARAM {
    int socre = 0;  // upper bound of the score band
    bool setcolor = false;
    int colorr = 0, colorg = 0, colorb = 0;
    float displaytime = 0;
    float ydistance = 0;
    float scalx = 0, scaly = 0;
    std::string atlaspng;
    int width = 0, height = 0;
};
using BIGSCOREPARAM = SCOREPARAM;

struct ENCOURAGE {
    int colorr = 0, colorg = 0, colorb = 0;
    float displaytime = 0;
    float ydistance = 0;
    int num = 0;
    std::string str;
    int size = 0;
    float scalx = 0, scaly = 0;
    std::string fonttype;
};

struct LAVEBUBBLEPARAM {
    std::string atlaspng;
    int width = 0, height = 0;
    float scal = 0;
};

struct LAVEBUBBLECOLOR {
    int num = 0;  // the band holds shot counts below this
    int colorr = 0, colorg = 0, colorb = 0;
    float scalx = 0, scaly = 0;
};

struct BUYNOTICE {
    int skillth = 0;
    int fontsize = 0;
    std::string noticestr;
};

struct SELECTEDNOTICE {
    int leveltype = 0;
    int fontsize = 0;
    std::string noticestr;
};

struct MAINLVPARAM {
    int fontsize = 0;
    int colorr = 0, colorg = 0, colorb = 0;
    std::string fonttype;
};

struct COMBOFONT {
    int th = 0;
    int width = 0;
    int heigh = 0;
    std::string picpath;
};

struct COMBOFONTPARAM {
    int num = 0;
    std::string armname;
    std::string exchangebone;
    float scalx = 0, scaly = 0;
    std::string addstr;
    int th = 0;
    std::string displayname;
    float persetx = 0, persety = 0;
};

struct COMBOARM {
    int th = 0;
    std::string armpath;
};

struct COMBOARMPARAM {
    int num = 0;
    bool current = false;  // shows only at exactly num
    std::string armname;
    std::string displayname;
    float persetx = 0, persety = 0;
};

}  // namespace game
