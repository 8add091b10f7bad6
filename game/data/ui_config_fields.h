/*
 * Binds the JSON keys of the UI configuration to the members that hold them, one compile-time
 * tuple per record type. readRecord walks a tuple twice: the first pass fills int, float, bool and
 * string members through readValue, the second hands the remaining members to readCompound, which
 * comes back to readRecord with the nested record's own table. Row order therefore fixes the order
 * of writing, while plain values are read ahead of lists wherever their rows stand. A struct
 * member without a row is passed over and keeps its initialiser.
 */
#pragma once
// The field tables of "UI/ui_cfg.json": its records and the configuration itself, in the order
// the tools write them out (record_fields.h).
// The game's own and misspelt names: docs/GLOSSARY.md.

#include <tuple>

#include "game/data/record_fields.h"
#include "game/data/ui_config.h"

namespace game {

template <>
struct RecordFields<INITSKILL> {
    static constexpr auto kFields = std::make_tuple(JsonField("skillth", &INITSKILL::skillth),
                                                    JsonField("num", &INITSKILL::num));
};

template <>
struct RecordFields<GUIDITEM> {
    // Each row is looked up by its key, so the file may hold a page's keys in another order
    // without changing what is read.
    static constexpr auto kFields = std::make_tuple(JsonField("picname", &GUIDITEM::picname),
                                                    JsonField("fontsize", &GUIDITEM::fontsize),
                                                    JsonField("noticestr", &GUIDITEM::noticestr));
};

template <>
struct RecordFields<GUIDPARAM> {
    // picarray is a vector, so readCompound empties it and appends one GUIDITEM per array element,
    // keeping the page order. Without an array under that key the list stays empty.
    static constexpr auto kFields = std::make_tuple(JsonField("picarray", &GUIDPARAM::picarray),
                                                    JsonField("level", &GUIDPARAM::level));
};

template <>
struct RecordFields<SHOPCONFIG> {
    // The member's type picks the readValue overload: price is a float and goes through JsonFloat,
    // goldnumber is an int and goes through JsonInt. Changing a type in the struct changes how its
    // key is read.
    static constexpr auto kFields = std::make_tuple(
        JsonField("pricestr", &SHOPCONFIG::pricestr), JsonField("price", &SHOPCONFIG::price),
        JsonField("goldstr", &SHOPCONFIG::goldstr),
        JsonField("goldnumber", &SHOPCONFIG::goldnumber),
        JsonField("discountstr", &SHOPCONFIG::discountstr));
};

template <>
struct RecordFields<SKILLIT> {
    // Truncated sends beishunumber through JsonTruncatedInt, while goldnumber takes the plain
    // JsonInt. The flag has an effect on int members; the float, bool and string overloads of
    // readValue ignore it.
    static constexpr auto kFields = std::make_tuple(
        JsonField("beishustr", &SKILLIT::beishustr),
        JsonField("beishunumber", &SKILLIT::beishunumber, FieldRead::Truncated),
        JsonField("goldstr", &SKILLIT::goldstr), JsonField("goldnumber", &SKILLIT::goldnumber),
        JsonField("picpath", &SKILLIT::picpath), JsonField("scal", &SKILLIT::scal));
};

template <>
struct RecordFields<SKILLITEMS> {
    // param is a fixed array of three, and slots without an offer are left alone: two offers fill
    // slots 0 and 1 and slot 2 keeps its defaults, five fill all three and log the excess. That
    // log line names the skill by skillth, which is known by then because it is a plain int,
    // although its row comes second.
    static constexpr auto kFields = std::make_tuple(JsonField("param", &SKILLITEMS::param),
                                                    JsonField("skillth", &SKILLITEMS::skillth));
};

template <>
struct RecordFields<SKILLCHOICE> {
    // The three choices are flat keys, not an array, so a fourth would need new members in
    // SKILLCHOICE as well as new rows.
    static constexpr auto kFields = std::make_tuple(
        JsonField("first", &SKILLCHOICE::first), JsonField("fscal", &SKILLCHOICE::fscal),
        JsonField("second", &SKILLCHOICE::second), JsonField("sscal", &SKILLCHOICE::sscal),
        JsonField("three", &SKILLCHOICE::three), JsonField("tscal", &SKILLCHOICE::tscal));
};

template <>
struct RecordFields<GOALMAP> {
    // static is a C++ keyword, so the member is static_ while the key keeps the file's spelling.
    // The compiler checks the member pointer but not the string: a mistyped key still builds and
    // then looks for a name the file does not have.
    static constexpr auto kFields = std::make_tuple(
        JsonField("key", &GOALMAP::key), JsonField("name", &GOALMAP::name),
        JsonField("picpath", &GOALMAP::picpath), JsonField("scal", &GOALMAP::scal),
        JsonField("armscal", &GOALMAP::armscal), JsonField("delay", &GOALMAP::delay),
        JsonField("static", &GOALMAP::static_), JsonField("fly", &GOALMAP::fly),
        JsonField("collect", &GOALMAP::collect), JsonField("remove", &GOALMAP::remove),
        JsonField("armpath", &GOALMAP::armpath));
};

template <>
struct RecordFields<MAINADD5> {
    static constexpr auto kFields =
        std::make_tuple(JsonField("goldnumber", &MAINADD5::goldnumber),
                        JsonField("addbubblenum", &MAINADD5::addbubblenum));
};

template <>
struct RecordFields<SCROLLVIEWBG> {
    static constexpr auto kFields = std::make_tuple(JsonField("page", &SCROLLVIEWBG::page),
                                                    JsonField("bgpath", &SCROLLVIEWBG::bgpath));
};

template <>
struct RecordFields<SCROLLMENUPIC> {
    static constexpr auto kFields =
        std::make_tuple(JsonField("starnumber", &SCROLLMENUPIC::starnumber),
                        JsonField("picpath", &SCROLLMENUPIC::picpath));
};

template <>
struct RecordFields<SCOREPARAM> {
    // BIGSCOREPARAM is an alias of SCOREPARAM, so this table describes both kinds of score band.
    // The order of the records in the file matters too, as a label takes the first band whose
    // socre is at least the points: with bounds 100 and 500, 100 points take the first band, 101
    // the second, and 900 falls back to the last.
    static constexpr auto kFields = std::make_tuple(
        JsonField("socre", &SCOREPARAM::socre), JsonField("setcolor", &SCOREPARAM::setcolor),
        JsonField("colorr", &SCOREPARAM::colorr), JsonField("colorg", &SCOREPARAM::colorg),
        JsonField("colorb", &SCOREPARAM::colorb),
        JsonField("displaytime", &SCOREPARAM::displaytime),
        JsonField("ydistance", &SCOREPARAM::ydistance), JsonField("scalx", &SCOREPARAM::scalx),
        JsonField("scaly", &SCOREPARAM::scaly), JsonField("atlaspng", &SCOREPARAM::atlaspng),
        JsonField("width", &SCOREPARAM::width), JsonField("height", &SCOREPARAM::height));
};

template <>
struct RecordFields<ENCOURAGE> {
    static constexpr auto kFields = std::make_tuple(
        JsonField("colorr", &ENCOURAGE::colorr), JsonField("colorg", &ENCOURAGE::colorg),
        JsonField("colorb", &ENCOURAGE::colorb), JsonField("displaytime", &ENCOURAGE::displaytime),
        JsonField("ydistance", &ENCOURAGE::ydistance), JsonField("num", &ENCOURAGE::num),
        JsonField("str", &ENCOURAGE::str), JsonField("size", &ENCOURAGE::size),
        JsonField("scalx", &ENCOURAGE::scalx), JsonField("scaly", &ENCOURAGE::scaly),
        JsonField("fonttype", &ENCOURAGE::fonttype));
};

template <>
struct RecordFields<LAVEBUBBLEPARAM> {
    static constexpr auto kFields = std::make_tuple(
        JsonField("atlaspng", &LAVEBUBBLEPARAM::atlaspng),
        JsonField("width", &LAVEBUBBLEPARAM::width), JsonField("height", &LAVEBUBBLEPARAM::height),
        JsonField("scal", &LAVEBUBBLEPARAM::scal));
};

template <>
struct RecordFields<LAVEBUBBLECOLOR> {
    // num is an exclusive bound, unlike socre above: a band with num 10 holds 9 shots left but not
    // 10.
    static constexpr auto kFields = std::make_tuple(
        JsonField("num", &LAVEBUBBLECOLOR::num), JsonField("colorr", &LAVEBUBBLECOLOR::colorr),
        JsonField("colorg", &LAVEBUBBLECOLOR::colorg),
        JsonField("colorb", &LAVEBUBBLECOLOR::colorb), JsonField("scalx", &LAVEBUBBLECOLOR::scalx),
        JsonField("scaly", &LAVEBUBBLECOLOR::scaly));
};

template <>
struct RecordFields<BUYNOTICE> {
    static constexpr auto kFields = std::make_tuple(JsonField("skillth", &BUYNOTICE::skillth),
                                                    JsonField("fontsize", &BUYNOTICE::fontsize),
                                                    JsonField("noticestr", &BUYNOTICE::noticestr));
};

template <>
struct RecordFields<SELECTEDNOTICE> {
    static constexpr auto kFields =
        std::make_tuple(JsonField("leveltype", &SELECTEDNOTICE::leveltype),
                        JsonField("fontsize", &SELECTEDNOTICE::fontsize),
                        JsonField("noticestr", &SELECTEDNOTICE::noticestr));
};

template <>
struct RecordFields<MAINLVPARAM> {
    static constexpr auto kFields = std::make_tuple(
        JsonField("fontsize", &MAINLVPARAM::fontsize), JsonField("colorr", &MAINLVPARAM::colorr),
        JsonField("colorg", &MAINLVPARAM::colorg), JsonField("colorb", &MAINLVPARAM::colorb),
        JsonField("fonttype", &MAINLVPARAM::fonttype));
};

template <>
struct RecordFields<COMBOFONT> {
    // heigh must stay so in the key, which has to match the file; the member's name matters to the
    // code alone.
    static constexpr auto kFields = std::make_tuple(
        JsonField("th", &COMBOFONT::th), JsonField("width", &COMBOFONT::width),
        JsonField("heigh", &COMBOFONT::heigh), JsonField("picpath", &COMBOFONT::picpath));
};

template <>
struct RecordFields<COMBOFONTPARAM> {
    static constexpr auto kFields = std::make_tuple(
        JsonField("num", &COMBOFONTPARAM::num), JsonField("armname", &COMBOFONTPARAM::armname),
        JsonField("exchangebone", &COMBOFONTPARAM::exchangebone),
        JsonField("scalx", &COMBOFONTPARAM::scalx), JsonField("scaly", &COMBOFONTPARAM::scaly),
        JsonField("addstr", &COMBOFONTPARAM::addstr), JsonField("th", &COMBOFONTPARAM::th),
        JsonField("displayname", &COMBOFONTPARAM::displayname),
        JsonField("persetx", &COMBOFONTPARAM::persetx),
        JsonField("persety", &COMBOFONTPARAM::persety));
};

template <>
struct RecordFields<COMBOARM> {
    static constexpr auto kFields =
        std::make_tuple(JsonField("th", &COMBOARM::th), JsonField("armpath", &COMBOARM::armpath));
};

template <>
struct RecordFields<COMBOARMPARAM> {
    // current changes the meaning of num: when true with num 5, the badge plays at a combo of
    // exactly 5; when false, num belongs to a band of the badge ladder.
    static constexpr auto kFields = std::make_tuple(
        JsonField("num", &COMBOARMPARAM::num), JsonField("current", &COMBOARMPARAM::current),
        JsonField("armname", &COMBOARMPARAM::armname),
        JsonField("displayname", &COMBOARMPARAM::displayname),
        JsonField("persetx", &COMBOARMPARAM::persetx),
        JsonField("persety", &COMBOARMPARAM::persety));
};

// add3bubblenum is fixed and maxConfigLevel counted from the level files; both are written out.
template <>
struct RecordFields<UiConfig> {
    // NotRead makes the first pass skip a row, so a value under either of those two keys in the
    // file has no effect: InitUiConfig sets add3bubblenum to 3 after the read, and maxConfigLevel
    // keeps what it held. The second pass does not look at the flag, so it would not hold back a
    // list or a nested record.
    static constexpr auto kFields = std::make_tuple(
        JsonField("debug", &UiConfig::debug), JsonField("initgold", &UiConfig::initgold),
        JsonField("levelCount", &UiConfig::levelCount),
        JsonField("initskill", &UiConfig::initskill),
        JsonField("guid_param", &UiConfig::guid_param), JsonField("shop", &UiConfig::shop),
        JsonField("skillitems", &UiConfig::skillitems),
        JsonField("selectedskill", &UiConfig::selectedskill),
        JsonField("mainskill", &UiConfig::mainskill), JsonField("goalmaps", &UiConfig::goalmaps),
        JsonField("mainadd5", &UiConfig::mainadd5),
        JsonField("add3bubblenum", &UiConfig::add3bubblenum, FieldRead::NotRead),
        JsonField("scrollviewbg", &UiConfig::scrollviewbg),
        JsonField("scrollmenupic", &UiConfig::scrollmenupic),
        JsonField("scoreparam", &UiConfig::scoreparam),
        JsonField("bigscoreparam", &UiConfig::bigscoreparam),
        JsonField("encourage", &UiConfig::encourage),
        JsonField("lavebubbleparam", &UiConfig::lavebubbleparam),
        JsonField("lavebubblecolor", &UiConfig::lavebubblecolor),
        JsonField("buy_notice", &UiConfig::buy_notice),
        JsonField("selected_notice", &UiConfig::selected_notice),
        JsonField("mainlvparam", &UiConfig::mainlvparam),
        JsonField("ComboFont", &UiConfig::ComboFont),
        JsonField("ComboFontParam", &UiConfig::ComboFontParam),
        JsonField("ComboArm", &UiConfig::ComboArm),
        JsonField("ComboArmParam", &UiConfig::ComboArmParam),
        JsonField("maxConfigLevel", &UiConfig::maxConfigLevel, FieldRead::NotRead));
};

}  // namespace game
