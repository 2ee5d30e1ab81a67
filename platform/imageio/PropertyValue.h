// One value of an image property tree: the CF types a property dictionary
// holds (boolean, the number types, text, data, array, dictionary), so that
// the tree turns into CF objects without guessing a number's type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PropertyValue {
public:
  enum class Type { Null, Bool, Int32, Int64, Float32, Float64, String, Data, Array, Dict };
  struct Entry;
  using Array = std::vector<PropertyValue>;
  // Insertion order kept; keys compared exactly.
  using Dict = std::vector<Entry>;

  // Out of line: Entry is not complete here.
  PropertyValue();
  ~PropertyValue();
  PropertyValue(const PropertyValue&);
  PropertyValue(PropertyValue&&) noexcept;
  PropertyValue& operator=(const PropertyValue&);
  PropertyValue& operator=(PropertyValue&&) noexcept;
  static PropertyValue Bool(bool v);
  static PropertyValue Int32(int32_t v);
  static PropertyValue Int64(int64_t v);
  static PropertyValue Float32(float v);
  static PropertyValue Float64(double v);
  static PropertyValue String(std::string v);
  static PropertyValue Data(std::string bytes);
  static PropertyValue MakeArray();
  static PropertyValue MakeArray(Array items);
  static PropertyValue MakeDict();
  static PropertyValue MakeDict(Dict entries);
  // A whole number as Int32, anything else as Float64.
  static PropertyValue Number(double v);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isNumber() const;
  bool isDict() const { return type_ == Type::Dict; }

  bool boolValue() const;          // numbers: non-zero
  double doubleValue() const;      // 0 for non-numbers
  int64_t integerValue() const;    // truncated, guarded
  const std::string& text() const; // String and Data; empty otherwise
  const Array& array() const;
  Array& array();
  const Dict& dict() const;
  Dict& dict();

  // Dictionary access (the value must be a dictionary; others answer nothing).
  const PropertyValue* find(std::string_view key) const;
  PropertyValue* find(std::string_view key);
  // Replaces in place (keeping the key's position) or appends.
  PropertyValue& set(std::string_view key, PropertyValue value);
  bool remove(std::string_view key);
  // The sub-dictionary under key, made empty when it is absent or not a dictionary.
  PropertyValue& group(std::string_view key);

  std::optional<double> number(std::string_view key) const;
  std::string string(std::string_view key) const;

  bool operator==(const PropertyValue& other) const;

private:
  Type type_ = Type::Null;
  bool bool_ = false;
  int64_t int_ = 0;
  double double_ = 0;
  std::string text_;
  Array array_;
  Dict dict_;
};

struct PropertyValue::Entry {
  std::string key;
  PropertyValue value;
  bool operator==(const Entry& other) const { return key == other.key && value == other.value; }
};
