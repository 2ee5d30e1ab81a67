#include "platform/imageio/PropertyValue.h"

#include <cmath>

#include "platform/framework/Text.h"

PropertyValue::PropertyValue() = default;
PropertyValue::~PropertyValue() = default;
PropertyValue::PropertyValue(const PropertyValue&) = default;
PropertyValue::PropertyValue(PropertyValue&&) noexcept = default;
PropertyValue& PropertyValue::operator=(const PropertyValue&) = default;
PropertyValue& PropertyValue::operator=(PropertyValue&&) noexcept = default;

PropertyValue PropertyValue::MakeArray() {
  return MakeArray(Array{});
}
PropertyValue PropertyValue::MakeDict() {
  return MakeDict(Dict{});
}

PropertyValue PropertyValue::Bool(bool v) {
  PropertyValue p;
  p.type_ = Type::Bool;
  p.bool_ = v;
  return p;
}

PropertyValue PropertyValue::Int32(int32_t v) {
  PropertyValue p;
  p.type_ = Type::Int32;
  p.int_ = v;
  return p;
}

PropertyValue PropertyValue::Int64(int64_t v) {
  PropertyValue p;
  p.type_ = Type::Int64;
  p.int_ = v;
  return p;
}

PropertyValue PropertyValue::Float32(float v) {
  PropertyValue p;
  p.type_ = Type::Float32;
  p.double_ = v;
  return p;
}

PropertyValue PropertyValue::Float64(double v) {
  PropertyValue p;
  p.type_ = Type::Float64;
  p.double_ = v;
  return p;
}

PropertyValue PropertyValue::String(std::string v) {
  PropertyValue p;
  p.type_ = Type::String;
  p.text_ = std::move(v);
  return p;
}

PropertyValue PropertyValue::Data(std::string bytes) {
  PropertyValue p;
  p.type_ = Type::Data;
  p.text_ = std::move(bytes);
  return p;
}

PropertyValue PropertyValue::MakeArray(Array items) {
  PropertyValue p;
  p.type_ = Type::Array;
  p.array_ = std::move(items);
  return p;
}

PropertyValue PropertyValue::MakeDict(Dict entries) {
  PropertyValue p;
  p.type_ = Type::Dict;
  p.dict_ = std::move(entries);
  return p;
}

PropertyValue PropertyValue::Number(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) <= 2147483647.0)
    return Int32(static_cast<int32_t>(v));
  return Float64(v);
}

bool PropertyValue::isNumber() const {
  return type_ == Type::Int32 || type_ == Type::Int64 || type_ == Type::Float32 ||
         type_ == Type::Float64;
}

bool PropertyValue::boolValue() const {
  if (type_ == Type::Bool)
    return bool_;
  return isNumber() && doubleValue() != 0;
}

double PropertyValue::doubleValue() const {
  switch (type_) {
  case Type::Int32:
  case Type::Int64:
    return static_cast<double>(int_);
  case Type::Float32:
  case Type::Float64:
    return double_;
  case Type::Bool:
    return bool_ ? 1 : 0;
  default:
    return 0;
  }
}

int64_t PropertyValue::integerValue() const {
  if (type_ == Type::Int32 || type_ == Type::Int64)
    return int_;
  return SafeInt64(doubleValue());
}

const std::string& PropertyValue::text() const {
  return text_;
}
const PropertyValue::Array& PropertyValue::array() const {
  return array_;
}
PropertyValue::Array& PropertyValue::array() {
  return array_;
}
const PropertyValue::Dict& PropertyValue::dict() const {
  return dict_;
}
PropertyValue::Dict& PropertyValue::dict() {
  return dict_;
}

const PropertyValue* PropertyValue::find(std::string_view key) const {
  if (type_ != Type::Dict)
    return nullptr;
  for (const Entry& e : dict_)
    if (e.key == key)
      return &e.value;
  return nullptr;
}

PropertyValue* PropertyValue::find(std::string_view key) {
  return const_cast<PropertyValue*>(static_cast<const PropertyValue*>(this)->find(key));
}

PropertyValue& PropertyValue::set(std::string_view key, PropertyValue value) {
  if (type_ != Type::Dict)
    *this = MakeDict();
  if (PropertyValue* existing = find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  dict_.push_back(Entry{std::string(key), std::move(value)});
  return dict_.back().value;
}

bool PropertyValue::remove(std::string_view key) {
  for (auto it = dict_.begin(); it != dict_.end(); ++it) {
    if (it->key == key) {
      dict_.erase(it);
      return true;
    }
  }
  return false;
}

PropertyValue& PropertyValue::group(std::string_view key) {
  PropertyValue* existing = find(key);
  if (existing && existing->isDict())
    return *existing;
  return set(key, MakeDict());
}

std::optional<double> PropertyValue::number(std::string_view key) const {
  const PropertyValue* v = find(key);
  if (!v || !v->isNumber())
    return std::nullopt;
  return v->doubleValue();
}

std::string PropertyValue::string(std::string_view key) const {
  const PropertyValue* v = find(key);
  return v && v->type_ == Type::String ? v->text_ : std::string();
}

bool PropertyValue::operator==(const PropertyValue& o) const {
  if (type_ != o.type_)
    return false;
  switch (type_) {
  case Type::Null:
    return true;
  case Type::Bool:
    return bool_ == o.bool_;
  case Type::Int32:
  case Type::Int64:
    return int_ == o.int_;
  case Type::Float32:
  case Type::Float64:
    return double_ == o.double_;
  case Type::String:
  case Type::Data:
    return text_ == o.text_;
  case Type::Array:
    return array_ == o.array_;
  case Type::Dict:
    return dict_ == o.dict_;
  }
  return false;
}
