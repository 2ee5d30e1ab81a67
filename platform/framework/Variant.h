// The framework's Variant: a value of one of the framework's types, with its
// type code and the framework's conversions between them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/framework/Color.h"
#include "platform/framework/Date.h"
#include "platform/framework/Object.h"

// Fixed-point money value: the amount times 10000.
struct Currency {
  int64_t Scaled = 0;
  double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }
  static Currency FromDouble(double v);
  friend bool operator==(const Currency&, const Currency&) = default;
};

class Variant {
public:
  // The framework's type codes.
  enum TypeCode {
    TypeNil = 0,
    TypeInteger = 2,
    TypeInt64 = 3,
    TypeSingle = 4,
    TypeDouble = 5,
    TypeCurrency = 6,
    TypeDate = 7,
    TypeString = 8,
    TypeObject = 9,
    TypeBoolean = 11,
    TypeColor = 16,
  };

  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(int32_t v) : v_(v) {}
  Variant(int64_t v) : v_(v) {}
  Variant(uint32_t v) : v_(static_cast<int64_t>(v)) {}
  Variant(long long v) : v_(static_cast<int64_t>(v)) {}
  Variant(float v) : v_(v) {}
  Variant(double v) : v_(v) {}
  Variant(Currency v) : v_(v) {}
  Variant(const Date& v) : v_(v) {}
  Variant(const std::string& v) : v_(v) {}
  Variant(std::string&& v) : v_(std::move(v)) {}
  Variant(const char* v) : v_(std::string(v ? v : "")) {}
  Variant(bool v) : v_(v) {}
  Variant(const Color& v) : v_(v) {}
  template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Variant(const std::shared_ptr<T>& o) {
    if (o) v_ = std::static_pointer_cast<Object>(o);
  }

  int Type() const;
  bool IsNull() const { return v_.index() == 0; }
  bool IsNumeric() const;

  // Conversions as the framework makes them; an object converts to nothing
  // else and raises TypeMismatchException.
  int32_t IntegerValue() const;
  int64_t Int64Value() const;
  float SingleValue() const { return static_cast<float>(DoubleValue()); }
  double DoubleValue() const;
  Currency CurrencyValue() const { return Currency::FromDouble(DoubleValue()); }
  bool BooleanValue() const;
  std::string StringValue() const;
  Color ColorValue() const;
  Date DateValue() const;
  ObjectRef ObjectValue() const;

  // The held object as T, or nil when the Variant holds no T.
  template <typename T> std::shared_ptr<T> As() const {
    if (auto p = std::get_if<ObjectRef>(&v_)) return std::dynamic_pointer_cast<T>(*p);
    return nullptr;
  }

  // Same type and value; texts compare without regard to case, objects by identity.
  bool Equals(const Variant& other) const;
  // The key under which a Dictionary or Collection files this value.
  std::string KeyForm() const;

  friend bool operator==(const Variant& a, const Variant& b) { return a.Equals(b); }

private:
  std::variant<std::monostate, int32_t, int64_t, float, double, Currency, Date, std::string, bool,
               Color, ObjectRef>
      v_;
};
