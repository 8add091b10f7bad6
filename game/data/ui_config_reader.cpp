// Reading "UI/ui_cfg.json" into UiConfig, key by key in the file's documented order.
#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/content/file_access.h"
#include "game/data/json_fields.h"
#include "game/data/ui_config.h"

namespace game {
namespace {

using rapidjson::Value;

// Empties the list, then appends one record per element of the member's array.
template <class Record>
void readList(const Value& root, const char* name, std::vector<Record>& list,
              Record (*read)(const Value&)) {
    // Clearing comes before the lookup, so a missing array leaves the list empty and a second load
    // replaces the old records instead of adding to them.
    list.clear();
    const Value* array = JsonArray(root, name);
    if (!array) return;
    // Records keep the order of the file. A null `read` is not tested for, so callers pass a real
    // reader.
    for (const Value& element : array->GetArray()) list.push_back(read(element));
}

// Gives the readers an object in every case: with no such member they run on an empty one and fill
// the record with what the field helpers return for absent keys.
const Value& objectOrEmpty(const Value& root, const char* name) {
    // Static because a reference to it is returned; a local value would be gone by the time the
    // caller reads it.
    static const Value kEmpty(rapidjson::kObjectType);
    const Value* object = JsonObject(root, name);
    return object ? *object : kEmpty;
}

// The braces fill the record by position, so the order here must follow the declaration in
// INITSKILL. Both fields are int, and swapping them would still compile.
INITSKILL readInitSkill(const Value& v) {
    return {JsonInt(v, "skillth"), JsonInt(v, "num")};
}

GUIDITEM readGuidItem(const Value& v) {
    return {JsonTextOr(v, "picname"), JsonInt(v, "fontsize"), JsonTextOr(v, "noticestr")};
}

GUIDPARAM readGuidParam(const Value& v) {
    GUIDPARAM guide;
    guide.level = JsonInt(v, "level");
    // The tutorial's pages are a list inside a list element, so the same helper runs again on the
    // element, and the pages keep their showing order.
    readList(v, "picarray", guide.picarray, readGuidItem);
    return guide;
}

SHOPCONFIG readShop(const Value& v) {
    return {JsonTextOr(v, "pricestr"), JsonFloat(v, "price"), JsonTextOr(v, "goldstr"),
            JsonInt(v, "goldnumber"), JsonTextOr(v, "discountstr")};
}

SKILLIT readSkillOffer(const Value& v) {
    // `beishunumber` is read through the truncating helper, while `goldnumber` goes through the
    // plain integer one; keep the two apart when editing this list.
    return {JsonTextOr(v, "beishustr"), JsonTruncatedInt(v, "beishunumber"),
            JsonTextOr(v, "goldstr"),   JsonInt(v, "goldnumber"),
            JsonTextOr(v, "picpath"),   JsonFloat(v, "scal")};
}

// An offer list goes into a fixed array of three, so this reader cannot use `readList` and has to
// bound the count itself.
SKILLITEMS readSkillItems(const Value& v) {
    SKILLITEMS skill;
    // Read first, so that the early return below still carries it and the log line can name the
    // skill.
    skill.skillth = JsonInt(v, "skillth");
    const Value* offers = JsonArray(v, "param");
    // Without a "param" array the three offers stay at their defaults: empty texts and zeros.
    if (!offers) return skill;
    rapidjson::SizeType count = offers->Size();
    // Writing past the array would corrupt memory, so the count is cut to its size. With 5 offers
    // the line is logged, count becomes 3, and offers 3 and 4 are dropped.
    if (count > skill.param.size()) {
        engine::Log::write("ui config: skill %d has %u offers, the first %zu are kept",
                           skill.skillth, count, skill.param.size());
        count = static_cast<rapidjson::SizeType>(skill.param.size());
    }
    // With fewer offers than places the rest keep their defaults: 2 offers fill param[0] and
    // param[1], and param[2] stays empty.
    for (rapidjson::SizeType i = 0; i < count; ++i) skill.param[i] = readSkillOffer((*offers)[i]);
    return skill;
}

// Whole numbers and scales alternate, one pair per choice, in the order of SKILLCHOICE. Both
// "selectedskill" and "mainskill" are read with it.
SKILLCHOICE readSkillChoice(const Value& v) {
    return {JsonInt(v, "first"),   JsonFloat(v, "fscal"), JsonInt(v, "second"),
            JsonFloat(v, "sscal"), JsonInt(v, "three"),   JsonFloat(v, "tscal")};
}

GOALMAP readGoalMap(const Value& v) {
    GOALMAP goal;
    goal.key = JsonTextOr(v, "key");
    goal.name = JsonTextOr(v, "name");
    goal.picpath = JsonTextOr(v, "picpath");
    goal.scal = JsonFloat(v, "scal");
    goal.armscal = JsonFloat(v, "armscal");
    goal.delay = JsonFloat(v, "delay");
    // The key is a C++ keyword, so the member carries a trailing underscore while the lookup uses
    // the bare name.
    goal.static_ = JsonTextOr(v, "static");
    goal.fly = JsonTextOr(v, "fly");
    goal.collect = JsonTextOr(v, "collect");
    goal.remove = JsonTextOr(v, "remove");
    goal.armpath = JsonTextOr(v, "armpath");
    return goal;
}

SCROLLVIEWBG readScrollViewBg(const Value& v) {
    return {JsonInt(v, "page"), JsonTextOr(v, "bgpath")};
}

SCROLLMENUPIC readScrollMenuPic(const Value& v) {
    return {JsonInt(v, "starnumber"), JsonTextOr(v, "picpath")};
}

// Serves both the ordinary and the big score bands, which are one type under two names; a field
// added here is read for both.
SCOREPARAM readScoreParam(const Value& v) {
    SCOREPARAM score;
    // The misspelt key must stay as it is, because the lookup matches the file's own spelling.
    score.socre = JsonInt(v, "socre");
    score.setcolor = JsonBool(v, "setcolor");
    score.colorr = JsonInt(v, "colorr");
    score.colorg = JsonInt(v, "colorg");
    score.colorb = JsonInt(v, "colorb");
    score.displaytime = JsonFloat(v, "displaytime");
    score.ydistance = JsonFloat(v, "ydistance");
    score.scalx = JsonFloat(v, "scalx");
    score.scaly = JsonFloat(v, "scaly");
    score.atlaspng = JsonTextOr(v, "atlaspng");
    score.width = JsonInt(v, "width");
    score.height = JsonInt(v, "height");
    return score;
}

// Filled by member name rather than by position: with this many int and float neighbours, a slip
// in a braced list would go unnoticed.
ENCOURAGE readEncourage(const Value& v) {
    ENCOURAGE words;
    words.colorr = JsonInt(v, "colorr");
    words.colorg = JsonInt(v, "colorg");
    words.colorb = JsonInt(v, "colorb");
    words.displaytime = JsonFloat(v, "displaytime");
    words.ydistance = JsonFloat(v, "ydistance");
    words.num = JsonInt(v, "num");
    words.str = JsonTextOr(v, "str");
    words.size = JsonInt(v, "size");
    words.scalx = JsonFloat(v, "scalx");
    words.scaly = JsonFloat(v, "scaly");
    words.fonttype = JsonTextOr(v, "fonttype");
    return words;
}

LAVEBUBBLEPARAM readShotsLeftFont(const Value& v) {
    return {JsonTextOr(v, "atlaspng"), JsonInt(v, "width"), JsonInt(v, "height"),
            JsonFloat(v, "scal")};
}

// Positional again: the bound first, then red, green and blue, then the two scales.
LAVEBUBBLECOLOR readShotsLeftColor(const Value& v) {
    return {JsonInt(v, "num"),    JsonInt(v, "colorr"),  JsonInt(v, "colorg"),
            JsonInt(v, "colorb"), JsonFloat(v, "scalx"), JsonFloat(v, "scaly")};
}

BUYNOTICE readBuyNotice(const Value& v) {
    return {JsonInt(v, "skillth"), JsonInt(v, "fontsize"), JsonTextOr(v, "noticestr")};
}

SELECTEDNOTICE readSelectedNotice(const Value& v) {
    return {JsonInt(v, "leveltype"), JsonInt(v, "fontsize"), JsonTextOr(v, "noticestr")};
}

MAINLVPARAM readLevelCaption(const Value& v) {
    return {JsonInt(v, "fontsize"), JsonInt(v, "colorr"), JsonInt(v, "colorg"),
            JsonInt(v, "colorb"), JsonTextOr(v, "fonttype")};
}

COMBOFONT readComboFont(const Value& v) {
    // "heigh" is the key as the file spells it.
    return {JsonInt(v, "th"), JsonInt(v, "width"), JsonInt(v, "heigh"), JsonTextOr(v, "picpath")};
}

COMBOFONTPARAM readComboFontParam(const Value& v) {
    COMBOFONTPARAM counter;
    counter.num = JsonInt(v, "num");
    counter.armname = JsonTextOr(v, "armname");
    counter.exchangebone = JsonTextOr(v, "exchangebone");
    counter.scalx = JsonFloat(v, "scalx");
    counter.scaly = JsonFloat(v, "scaly");
    counter.addstr = JsonTextOr(v, "addstr");
    counter.th = JsonInt(v, "th");
    counter.displayname = JsonTextOr(v, "displayname");
    counter.persetx = JsonFloat(v, "persetx");
    counter.persety = JsonFloat(v, "persety");
    return counter;
}

COMBOARM readComboArm(const Value& v) {
    return {JsonInt(v, "th"), JsonTextOr(v, "armpath")};
}

COMBOARMPARAM readComboArmParam(const Value& v) {
    // `current` sits second, between the number and the texts, as COMBOARMPARAM declares it.
    return {JsonInt(v, "num"),        JsonBool(v, "current"),
            JsonTextOr(v, "armname"), JsonTextOr(v, "displayname"),
            JsonFloat(v, "persetx"),  JsonFloat(v, "persety")};
}

}  // namespace

// Both failure returns come before the first assignment, so a failed load leaves the configuration
// as it was.
bool UiConfig::InitUiConfig(const char* path) {
    std::string text;
    // The null test comes first and stops the read from being tried without a path; the log line
    // replaces a null path too, since "%s" must not be given one.
    if (!path || !engine::FileAccess::shared().readAll(path, text)) {
        engine::Log::write("ui config: %s cannot be read", path ? path : "(no path)");
        return false;
    }
    // Has to outlive all the reads below, which work on references into it. The records keep their
    // texts in std::string, so they do not depend on it afterwards.
    rapidjson::Document root;
    // The reads below look up members of the root, which rapidjson allows only on an object.
    if (!ParseJsonObject(text, root, path)) return false;

    debug = JsonBool(root, "debug");
    initgold = JsonInt(root, "initgold");
    levelCount = JsonInt(root, "levelCount");
    readList(root, "initskill", initskill, readInitSkill);
    readList(root, "guid_param", guid_param, readGuidParam);
    readList(root, "shop", shop, readShop);
    readList(root, "skillitems", skillitems, readSkillItems);
    // A missing object does not keep the earlier choice: the record is overwritten with one read
    // from the empty object.
    selectedskill = readSkillChoice(objectOrEmpty(root, "selectedskill"));
    mainskill = readSkillChoice(objectOrEmpty(root, "mainskill"));
    readList(root, "goalmaps", goalmaps, readGoalMap);
    // Bound by reference, because a rapidjson Value cannot be copied by plain construction.
    const Value& add5 = objectOrEmpty(root, "mainadd5");
    mainadd5 = {JsonInt(add5, "goldnumber"), JsonInt(add5, "addbubblenum")};
    // Fixed in code, not read from the file: the number of shots that the extra-bubbles offer
    // adds.
    add3bubblenum = 3;
    readList(root, "scrollviewbg", scrollviewbg, readScrollViewBg);
    readList(root, "scrollmenupic", scrollmenupic, readScrollMenuPic);
    readList(root, "scoreparam", scoreparam, readScoreParam);
    readList(root, "bigscoreparam", bigscoreparam, readScoreParam);
    readList(root, "encourage", encourage, readEncourage);
    lavebubbleparam = readShotsLeftFont(objectOrEmpty(root, "lavebubbleparam"));
    readList(root, "lavebubblecolor", lavebubblecolor, readShotsLeftColor);
    readList(root, "buy_notice", buy_notice, readBuyNotice);
    readList(root, "selected_notice", selected_notice, readSelectedNotice);
    mainlvparam = readLevelCaption(objectOrEmpty(root, "mainlvparam"));
    readList(root, "ComboFont", ComboFont, readComboFont);
    readList(root, "ComboFontParam", ComboFontParam, readComboFontParam);
    readList(root, "ComboArm", ComboArm, readComboArm);
    readList(root, "ComboArmParam", ComboArmParam, readComboArmParam);
    // Success means that the text was read and parsed; absent lists or objects do not make the
    // load fail.
    return true;
}

}  // namespace game
