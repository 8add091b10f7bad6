/*
 * Turns the game's data, a level, the UI configuration and the catalogue records, into indented
 * JSON. Each Write overload puts out one complete object, and the calls nest: LevelData and
 * UiConfig hand their lists to WriteList and open their inner objects themselves. Scalars go
 * through JsonWriter::field, which picks the JSON form from the C++ type of the member. The shared
 * state is the writer's nesting, so a StartObject needs its EndObject and a value inside an object
 * needs its Key first. Members come out in the order of the calls.
 */
#include "tools/bubblesim/content_json.h"

#include "tools/bubblesim/json_number.h"

namespace bubblesim {

using namespace game;

// The writer keeps a pointer to buffer and does not own it, so buffer has to outlive the writer.
// RapidJSON indents by four spaces unless told otherwise; two are set before anything is written.
JsonWriter::JsonWriter(rapidjson::StringBuffer& buffer)
    : rapidjson::PrettyWriter<rapidjson::StringBuffer>(buffer) {
    SetIndent(' ', 2);
}

// These field overloads are told apart by the value's type alone. An int, float, bool or
// std::string matches one exactly, while a double or a size_t would fit several of them equally
// well and needs a cast.
void JsonWriter::field(const char* name, int value) {
    Key(name);
    Int(value);
}
// Through RapidJSON's Double, 0.1f would come out as 0.10000000149011612, because the float is
// widened first; WriteShortestFloat is given the float itself.
void JsonWriter::field(const char* name, float value) {
    Key(name);
    WriteShortestFloat(*this, value);  // a CSV cell can say "inf": null
}
// Between this overload and the std::string one, a string literal as the value would land here and
// print true: a pointer turns into a bool by a built-in conversion, which C++ ranks above a class
// constructor.
void JsonWriter::field(const char* name, bool value) {
    Key(name);
    Bool(value);
}
void JsonWriter::field(const char* name, const std::string& value) {
    Key(name);
    text(value);
}
// The length is passed along, so a zero byte inside the text does not cut it short. RapidJSON does
// the escaping of quotes, backslashes and control characters.
void JsonWriter::text(const std::string& value) {
    String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void Write(JsonWriter& json, const BUBBLE_DATA& bubble) {
    json.StartObject();
    json.field("key", bubble.key);
    json.field("colorText", bubble.colorText);
    json.field("armName", bubble.armName);
    json.field("text3", bubble.text3);
    json.field("text4", bubble.text4);
    json.field("text5", bubble.text5);
    json.field("text6", bubble.text6);
    json.field("text7", bubble.text7);
    json.field("bodyMode", bubble.bodyMode);
    json.field("armFile", bubble.armFile);
    json.field("armFileCount", bubble.armFileCount);
    // kind goes out as its number and not as a name, so renumbering its values changes the output
    // for the same bubble.
    json.field("kind", static_cast<int>(bubble.kind));
    json.field("piece", bubble.piece);
    json.field("colorIndex", bubble.colorIndex);
    json.field("scoreKey", bubble.scoreKey);
    json.EndObject();
}

void Write(JsonWriter& json, const CatalogueObject& object) {
    json.StartObject();
    json.field("key", object.key);
    json.field("text1", object.text1);
    json.field("armName", object.armName);
    json.field("text3", object.text3);
    json.field("text4", object.text4);
    json.field("text5", object.text5);
    json.field("armFile", object.armFile);
    json.field("armFileCount", object.armFileCount);
    json.field("number8", object.number8);
    json.EndObject();
}

void Write(JsonWriter& json, const UserLevelData& level) {
    json.StartObject();
    json.field("id", level.id);
    json.field("x", level.x);
    json.field("y", level.y);
    json.field("value3", level.value3);
    json.field("page", level.page);
    json.EndObject();
}

void Write(JsonWriter& json, const LEVELDATA& bubble) {
    json.StartObject();
    json.field("key", bubble.key);
    json.field("x", bubble.x);
    json.field("y", bubble.y);
    json.field("T", bubble.T);
    json.field("I", bubble.I);
    json.field("C", bubble.C);
    json.field("F", bubble.F);
    json.EndObject();
}

void Write(JsonWriter& json, const CellObject& object) {
    json.StartObject();
    json.field("key", object.key);
    json.field("x", object.x);
    json.field("y", object.y);
    json.field("T", object.T);
    json.EndObject();
}

void Write(JsonWriter& json, const ObjChance& chance) {
    json.StartObject();
    json.field("Key", chance.Key);
    json.field("P", chance.P);
    json.EndObject();
}

void Write(JsonWriter& json, const INITSKILL& skill) {
    json.StartObject();
    json.field("skillth", skill.skillth);
    json.field("num", skill.num);
    json.EndObject();
}

void Write(JsonWriter& json, const GUIDITEM& page) {
    json.StartObject();
    json.field("picname", page.picname);
    json.field("fontsize", page.fontsize);
    json.field("noticestr", page.noticestr);
    json.EndObject();
}

void Write(JsonWriter& json, const GUIDPARAM& guide) {
    json.StartObject();
    // WriteList takes the key itself, so no Key call comes before it; a second one would put a key
    // where the value belongs.
    WriteList(json, "picarray", guide.picarray);
    json.field("level", guide.level);
    json.EndObject();
}

void Write(JsonWriter& json, const SHOPCONFIG& pack) {
    json.StartObject();
    json.field("pricestr", pack.pricestr);
    json.field("price", pack.price);
    json.field("goldstr", pack.goldstr);
    json.field("goldnumber", pack.goldnumber);
    json.field("discountstr", pack.discountstr);
    json.EndObject();
}

void Write(JsonWriter& json, const SKILLIT& offer) {
    json.StartObject();
    json.field("beishustr", offer.beishustr);
    json.field("beishunumber", offer.beishunumber);
    json.field("goldstr", offer.goldstr);
    json.field("goldnumber", offer.goldnumber);
    json.field("picpath", offer.picpath);
    json.field("scal", offer.scal);
    json.EndObject();
}

void Write(JsonWriter& json, const SKILLITEMS& skill) {
    json.StartObject();
    WriteList(json, "param", skill.param);
    json.field("skillth", skill.skillth);
    json.EndObject();
}

namespace {
// Unlike the Write overloads this writes its own key, since one struct type serves two members of
// the UI configuration, selectedskill and mainskill. A call therefore has to stand directly inside
// an open object, not in an array.
void writeSkillChoice(JsonWriter& json, const char* name, const SKILLCHOICE& choice) {
    json.Key(name);
    json.StartObject();
    json.field("first", choice.first);
    json.field("fscal", choice.fscal);
    json.field("second", choice.second);
    json.field("sscal", choice.sscal);
    json.field("three", choice.three);
    json.field("tscal", choice.tscal);
    json.EndObject();
}
}  // namespace

void Write(JsonWriter& json, const GOALMAP& goal) {
    json.StartObject();
    json.field("key", goal.key);
    json.field("name", goal.name);
    json.field("picpath", goal.picpath);
    json.field("scal", goal.scal);
    json.field("armscal", goal.armscal);
    json.field("delay", goal.delay);
    // static is a C++ keyword, hence the underscore in the member; the JSON key goes without it.
    json.field("static", goal.static_);
    json.field("fly", goal.fly);
    json.field("collect", goal.collect);
    json.field("remove", goal.remove);
    json.field("armpath", goal.armpath);
    json.EndObject();
}

void Write(JsonWriter& json, const SCROLLVIEWBG& background) {
    json.StartObject();
    json.field("page", background.page);
    json.field("bgpath", background.bgpath);
    json.EndObject();
}

void Write(JsonWriter& json, const SCROLLMENUPIC& picture) {
    json.StartObject();
    json.field("starnumber", picture.starnumber);
    json.field("picpath", picture.picpath);
    json.EndObject();
}

void Write(JsonWriter& json, const SCOREPARAM& score) {
    json.StartObject();
    // The key is spelled as the member is. Another spelling here would rename the key for whatever
    // reads the output.
    json.field("socre", score.socre);
    json.field("setcolor", score.setcolor);
    json.field("colorr", score.colorr);
    json.field("colorg", score.colorg);
    json.field("colorb", score.colorb);
    json.field("displaytime", score.displaytime);
    json.field("ydistance", score.ydistance);
    json.field("scalx", score.scalx);
    json.field("scaly", score.scaly);
    json.field("atlaspng", score.atlaspng);
    json.field("width", score.width);
    json.field("height", score.height);
    json.EndObject();
}

void Write(JsonWriter& json, const ENCOURAGE& words) {
    json.StartObject();
    json.field("colorr", words.colorr);
    json.field("colorg", words.colorg);
    json.field("colorb", words.colorb);
    json.field("displaytime", words.displaytime);
    json.field("ydistance", words.ydistance);
    json.field("num", words.num);
    json.field("str", words.str);
    json.field("size", words.size);
    json.field("scalx", words.scalx);
    json.field("scaly", words.scaly);
    json.field("fonttype", words.fonttype);
    json.EndObject();
}

void Write(JsonWriter& json, const LAVEBUBBLECOLOR& band) {
    json.StartObject();
    json.field("num", band.num);
    json.field("colorr", band.colorr);
    json.field("colorg", band.colorg);
    json.field("colorb", band.colorb);
    json.field("scalx", band.scalx);
    json.field("scaly", band.scaly);
    json.EndObject();
}

void Write(JsonWriter& json, const BUYNOTICE& notice) {
    json.StartObject();
    json.field("skillth", notice.skillth);
    json.field("fontsize", notice.fontsize);
    json.field("noticestr", notice.noticestr);
    json.EndObject();
}

// Has the shape of a BUYNOTICE object but for the first key, leveltype in place of skillth, which
// is what tells the two apart.
void Write(JsonWriter& json, const SELECTEDNOTICE& notice) {
    json.StartObject();
    json.field("leveltype", notice.leveltype);
    json.field("fontsize", notice.fontsize);
    json.field("noticestr", notice.noticestr);
    json.EndObject();
}

void Write(JsonWriter& json, const COMBOFONT& font) {
    json.StartObject();
    json.field("th", font.th);
    json.field("width", font.width);
    // This object says heigh where the SCOREPARAM and lavebubbleparam objects say height, so a
    // reader has to ask for each by its own spelling.
    json.field("heigh", font.heigh);
    json.field("picpath", font.picpath);
    json.EndObject();
}

void Write(JsonWriter& json, const COMBOFONTPARAM& counter) {
    json.StartObject();
    json.field("num", counter.num);
    json.field("armname", counter.armname);
    json.field("exchangebone", counter.exchangebone);
    json.field("scalx", counter.scalx);
    json.field("scaly", counter.scaly);
    json.field("addstr", counter.addstr);
    json.field("th", counter.th);
    json.field("displayname", counter.displayname);
    json.field("persetx", counter.persetx);
    json.field("persety", counter.persety);
    json.EndObject();
}

void Write(JsonWriter& json, const COMBOARM& arm) {
    json.StartObject();
    json.field("th", arm.th);
    json.field("armpath", arm.armpath);
    json.EndObject();
}

// Has no th, unlike the COMBOFONT, COMBOFONTPARAM and COMBOARM objects, so a reader cannot count
// on that key here.
void Write(JsonWriter& json, const COMBOARMPARAM& badge) {
    json.StartObject();
    json.field("num", badge.num);
    json.field("current", badge.current);
    json.field("armname", badge.armname);
    json.field("displayname", badge.displayname);
    json.field("persetx", badge.persetx);
    json.field("persety", badge.persety);
    json.EndObject();
}

// The keys differ from the member names: bubbles goes out as bubble, objChances as ObjChance,
// ballNumber as BallNumber. Flat members are also regrouped, star1 to star3 under Star and the
// three goal members under LevelType.
void Write(JsonWriter& json, const LevelData& level) {
    json.StartObject();
    WriteList(json, "bubble", level.bubbles);
    WriteList(json, "tile", level.tiles);
    WriteList(json, "sub", level.subs);
    WriteList(json, "ObjChance", level.objChances);
    // An inner object is opened by hand with Key and StartObject. Without its EndObject the
    // LevelType key would land inside Star, and the last EndObject would close an inner object
    // instead of the level.
    json.Key("Star");
    json.StartObject();
    json.field("star1", level.star1);
    json.field("star2", level.star2);
    json.field("star3", level.star3);
    json.EndObject();
    json.Key("LevelType");
    json.StartObject();
    json.field("Type", static_cast<int>(level.goalType));
    json.field("Number", level.goalNumber);
    json.field("Key", level.goalKey);
    json.EndObject();
    json.field("BallNumber", level.ballNumber);
    json.EndObject();
}

// Here the keys follow the member names, mixed case included. A member added to UiConfig does not
// show in the output until a line for it is added here.
void Write(JsonWriter& json, const UiConfig& config) {
    json.StartObject();
    json.field("debug", config.debug);
    json.field("initgold", config.initgold);
    json.field("levelCount", config.levelCount);
    WriteList(json, "initskill", config.initskill);
    WriteList(json, "guid_param", config.guid_param);
    WriteList(json, "shop", config.shop);
    WriteList(json, "skillitems", config.skillitems);
    // selectedskill and mainskill are single structs, so each comes out as one object where the
    // WriteList lines around them give lists.
    writeSkillChoice(json, "selectedskill", config.selectedskill);
    writeSkillChoice(json, "mainskill", config.mainskill);
    WriteList(json, "goalmaps", config.goalmaps);
    json.Key("mainadd5");
    json.StartObject();
    json.field("goldnumber", config.mainadd5.goldnumber);
    json.field("addbubblenum", config.mainadd5.addbubblenum);
    json.EndObject();
    json.field("add3bubblenum", config.add3bubblenum);
    WriteList(json, "scrollviewbg", config.scrollviewbg);
    WriteList(json, "scrollmenupic", config.scrollmenupic);
    WriteList(json, "scoreparam", config.scoreparam);
    WriteList(json, "bigscoreparam", config.bigscoreparam);
    WriteList(json, "encourage", config.encourage);
    // lavebubbleparam is one object, while lavebubblecolor after it is a list under a key of its
    // own; the colours are not nested in it.
    json.Key("lavebubbleparam");
    json.StartObject();
    json.field("atlaspng", config.lavebubbleparam.atlaspng);
    json.field("width", config.lavebubbleparam.width);
    json.field("height", config.lavebubbleparam.height);
    json.field("scal", config.lavebubbleparam.scal);
    json.EndObject();
    WriteList(json, "lavebubblecolor", config.lavebubblecolor);
    WriteList(json, "buy_notice", config.buy_notice);
    WriteList(json, "selected_notice", config.selected_notice);
    json.Key("mainlvparam");
    json.StartObject();
    json.field("fontsize", config.mainlvparam.fontsize);
    json.field("colorr", config.mainlvparam.colorr);
    json.field("colorg", config.mainlvparam.colorg);
    json.field("colorb", config.mainlvparam.colorb);
    json.field("fonttype", config.mainlvparam.fonttype);
    json.EndObject();
    WriteList(json, "ComboFont", config.ComboFont);
    WriteList(json, "ComboFontParam", config.ComboFontParam);
    WriteList(json, "ComboArm", config.ComboArm);
    WriteList(json, "ComboArmParam", config.ComboArmParam);
    // Written as stored, like levelCount near the top; they are separate members and nothing here
    // compares them.
    json.field("maxConfigLevel", config.maxConfigLevel);
    json.EndObject();
}

}  // namespace bubblesim
