/*
 * Holds a type tag beside one field per kind of value, of which only the one matching the tag has
 * meaning. The factories set tag and field together, and the readers test the tag before they
 * trust a field. Dictionary entries sit behind an owned pointer, which is why copying, moving and
 * assignment are spelled out here.
 */
#include "engine/content/plist_value.h"

namespace engine {

PlistValue::PlistValue() : PlistValue(Type::Dictionary) {}

PlistValue::PlistValue(Type type)
    : type_(type), entries_(type == Type::Dictionary ? std::make_unique<Dictionary>() : nullptr) {}

PlistValue PlistValue::ofDictionary(Dictionary entries) {
    // The default constructor has already made the map, so the pointer can be followed here.
    PlistValue value;
    *value.entries_ = std::move(entries);
    return value;
}

PlistValue PlistValue::ofArray(Array items) {
    PlistValue value(Type::Array);
    value.items_ = std::move(items);
    return value;
}

PlistValue PlistValue::ofString(std::string text) {
    PlistValue value(Type::String);
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::ofInteger(int64_t number) {
    PlistValue value(Type::Integer);
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::ofReal(double number) {
    PlistValue value(Type::Real);
    value.real_ = number;
    return value;
}

PlistValue PlistValue::ofBoolean(bool flag) {
    PlistValue value(Type::Boolean);
    value.flag_ = flag;
    return value;
}

// Copies the map itself, not the pointer, so the two values share nothing, down through every
// nested level.
PlistValue::PlistValue(const PlistValue& other)
    : type_(other.type_),
      flag_(other.flag_),
      integer_(other.integer_),
      real_(other.real_),
      text_(other.text_),
      items_(other.items_),
      entries_(other.entries_ ? std::make_unique<Dictionary>(*other.entries_) : nullptr) {}

// A moved-from dictionary keeps its type but loses its map; entries() allows for that.
PlistValue::PlistValue(PlistValue&& other) noexcept = default;

// The argument is already a copy or a moved value, so swapping cannot fail, self-assignment works,
// and the old contents die with `other`.
PlistValue& PlistValue::operator=(PlistValue other) noexcept {
    std::swap(type_, other.type_);
    std::swap(flag_, other.flag_);
    std::swap(integer_, other.integer_);
    std::swap(real_, other.real_);
    text_.swap(other.text_);
    items_.swap(other.items_);
    entries_.swap(other.entries_);
    return *this;
}

PlistValue::~PlistValue() = default;

std::string PlistValue::asString(const std::string& fallback) const {
    return type_ == Type::String ? text_ : fallback;
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    if (type_ == Type::Integer) return integer_;
    // Out-of-range reals would be undefined as integers.
    if (type_ == Type::Real && real_ > -9.2e18 && real_ < 9.2e18)
        return static_cast<int64_t>(real_);
    return fallback;
}

double PlistValue::asReal(double fallback) const {
    if (type_ == Type::Real) return real_;
    // Integers beyond 2^53 may be rounded, as a double cannot hold them all.
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    return fallback;
}

bool PlistValue::asBoolean(bool fallback) const {
    return type_ == Type::Boolean ? flag_ : fallback;
}

const PlistValue::Dictionary& PlistValue::entries() const {
    // One shared empty map lets the function return a reference even when there is no map to refer
    // to.
    static const Dictionary kNone;
    return type_ == Type::Dictionary && entries_ ? *entries_ : kNone;
}

const PlistValue::Array& PlistValue::items() const {
    return items_;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    const Dictionary& all = entries();
    auto it = all.find(key);
    return it == all.end() ? nullptr : &it->second;
}

std::size_t PlistValue::size() const {
    // Scalars leave items_ empty, which gives their 0.
    return type_ == Type::Dictionary ? entries().size() : items_.size();
}

}  // namespace engine
