#pragma once
// One value of a property list: a dictionary (keys in sorted order), an array, a string, an
// integer, a real or a boolean. Reads never fail: asking a value for another type than its own
// gives the fallback, except that integers and reals read as each other.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Dictionary, Array, String, Integer, Real, Boolean };
    using Dictionary = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    // An empty dictionary.
    PlistValue();
    // Named rather than overloaded constructors: a literal would otherwise pick the boolean one.
    static PlistValue ofDictionary(Dictionary entries);
    static PlistValue ofArray(Array items);
    static PlistValue ofString(std::string text);
    static PlistValue ofInteger(int64_t number);
    static PlistValue ofReal(double number);
    static PlistValue ofBoolean(bool flag);
    PlistValue(const PlistValue& other);
    PlistValue(PlistValue&& other) noexcept;
    PlistValue& operator=(PlistValue other) noexcept;
    ~PlistValue();

    Type type() const { return type_; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isArray() const { return type_ == Type::Array; }
    bool isString() const { return type_ == Type::String; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }
    bool isBoolean() const { return type_ == Type::Boolean; }

    std::string asString(const std::string& fallback = "") const;
    // A real reads as its integer part.
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    bool asBoolean(bool fallback = false) const;

    // Empty unless this is a dictionary or an array.
    const Dictionary& entries() const;
    const Array& items() const;
    // The entry of a dictionary, or null.
    const PlistValue* find(const std::string& key) const;
    // Entries of a dictionary, items of an array, 0 otherwise.
    std::size_t size() const;

private:
    explicit PlistValue(Type type);

    Type type_ = Type::Dictionary;
    bool flag_ = false;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
    Array items_;
    // A map of the type being defined needs the indirection; null after a move.
    std::unique_ptr<Dictionary> entries_;
};

}  // namespace engine
