#include "platform/framework/Variant.h"

#include <cmath>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

Currency Currency::FromDouble(double v) { return Currency{SafeInt64(std::round(v * 10000.0))}; }

int Variant::Type() const {
  switch (v_.index()) {
  case 0: return TypeNil;
  case 1: return TypeInteger;
  case 2: return TypeInt64;
  case 3: return TypeSingle;
  case 4: return TypeDouble;
  case 5: return TypeCurrency;
  case 6: return TypeDate;
  case 7: return TypeString;
  case 8: return TypeBoolean;
  case 9: return TypeColor;
  default: return TypeObject;
  }
}

bool Variant::IsNumeric() const {
  switch (Type()) {
  case TypeInteger:
  case TypeInt64:
  case TypeSingle:
  case TypeDouble:
  case TypeCurrency: return true;
  case TypeString: {
    std::string t = Trim(std::get<std::string>(v_));
    if (t.empty()) return false;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    return end && *end == '\0';
  }
  default: return false;
  }
}

double Variant::DoubleValue() const {
  return std::visit(
      [](const auto& x) -> double {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return 0.0;
        else if constexpr (std::is_same_v<T, Currency>) return x.ToDouble();
        else if constexpr (std::is_same_v<T, Date>) return x.TotalSeconds();
        else if constexpr (std::is_same_v<T, std::string>) return Val(x);
        else if constexpr (std::is_same_v<T, bool>) return x ? 1.0 : 0.0;
        else if constexpr (std::is_same_v<T, Color>) return static_cast<double>(x.ToInteger());
        else if constexpr (std::is_same_v<T, ObjectRef>) throw TypeMismatchException();
        else return static_cast<double>(x);
      },
      v_);
}

int64_t Variant::Int64Value() const {
  if (auto p = std::get_if<int32_t>(&v_)) return *p;
  if (auto p = std::get_if<int64_t>(&v_)) return *p;
  if (auto p = std::get_if<Color>(&v_)) return static_cast<int64_t>(p->ToInteger());
  if (auto p = std::get_if<std::string>(&v_)) {
    // Whole-number texts keep every digit.
    std::string t = Trim(*p);
    char* end = nullptr;
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (end && *end == '\0' && !t.empty()) return v;
  }
  return SafeInt64(DoubleValue());
}

int32_t Variant::IntegerValue() const {
  if (auto p = std::get_if<int32_t>(&v_)) return *p;
  if (auto p = std::get_if<int64_t>(&v_)) return static_cast<int32_t>(static_cast<uint32_t>(*p));
  if (auto p = std::get_if<Color>(&v_)) return static_cast<int32_t>(p->ToInteger());
  return SafeInt(DoubleValue());
}

bool Variant::BooleanValue() const {
  if (auto p = std::get_if<bool>(&v_)) return *p;
  if (auto p = std::get_if<std::string>(&v_)) {
    if (TextEquals(Trim(*p), "true")) return true;
    return Val(*p) != 0;
  }
  if (std::holds_alternative<ObjectRef>(v_)) throw TypeMismatchException();
  if (IsNull()) return false;
  return DoubleValue() != 0;
}

std::string Variant::StringValue() const {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return "";
        else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>)
          return std::to_string(x);
        else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
          return Str(static_cast<double>(x));
        else if constexpr (std::is_same_v<T, Currency>) return Format(x.ToDouble(), "-0.00##");
        else if constexpr (std::is_same_v<T, Date>) return x.SQLDateTime();
        else if constexpr (std::is_same_v<T, std::string>) return x;
        else if constexpr (std::is_same_v<T, bool>) return x ? "True" : "False";
        else if constexpr (std::is_same_v<T, Color>) return x.ToHexString();
        else throw TypeMismatchException();
      },
      v_);
}

Color Variant::ColorValue() const {
  if (auto p = std::get_if<Color>(&v_)) return *p;
  if (auto p = std::get_if<std::string>(&v_)) {
    Color c;
    if (Color::FromHexString(Trim(*p), c)) return c;
  }
  if (std::holds_alternative<ObjectRef>(v_)) throw TypeMismatchException();
  return Color::FromInteger(static_cast<uint32_t>(Int64Value()));
}

Date Variant::DateValue() const {
  if (auto p = std::get_if<Date>(&v_)) return *p;
  if (std::holds_alternative<ObjectRef>(v_)) throw TypeMismatchException();
  if (auto p = std::get_if<std::string>(&v_)) {
    QDateTime dt = QDateTime::fromString(QString::fromStdString(Trim(*p)), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(QString::fromStdString(Trim(*p)), "yyyy-MM-dd"), QTime(0, 0));
    if (dt.isValid()) return Date(dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(), dt.time().second());
  }
  return Date::FromTotalSeconds(DoubleValue());
}

ObjectRef Variant::ObjectValue() const {
  if (auto p = std::get_if<ObjectRef>(&v_)) return *p;
  if (IsNull()) return nullptr;
  throw TypeMismatchException();
}

bool Variant::Equals(const Variant& o) const {
  if (IsNull() || o.IsNull()) return IsNull() && o.IsNull();
  auto a = std::get_if<ObjectRef>(&v_), b = std::get_if<ObjectRef>(&o.v_);
  if (a || b) return a && b && *a == *b;
  if (Type() == TypeString && o.Type() == TypeString)
    return TextEquals(std::get<std::string>(v_), std::get<std::string>(o.v_));
  if (Type() == TypeString || o.Type() == TypeString) return TextEquals(StringValue(), o.StringValue());
  if (Type() == TypeColor || o.Type() == TypeColor) return ColorValue() == o.ColorValue();
  if (Type() == TypeDate && o.Type() == TypeDate) return DateValue() == o.DateValue();
  if ((Type() == TypeInteger || Type() == TypeInt64) && (o.Type() == TypeInteger || o.Type() == TypeInt64))
    return Int64Value() == o.Int64Value();
  return DoubleValue() == o.DoubleValue();
}

std::string Variant::KeyForm() const {
  switch (Type()) {
  case TypeNil: return "n";
  case TypeString: return "s" + FoldCase(std::get<std::string>(v_));
  case TypeBoolean: return std::get<bool>(v_) ? "b1" : "b0";
  case TypeColor: return "c" + std::to_string(std::get<Color>(v_).ToInteger());
  case TypeDate: return "d" + Str(std::get<Date>(v_).TotalSeconds());
  case TypeObject: return "o" + std::to_string(reinterpret_cast<uintptr_t>(std::get<ObjectRef>(v_).get()));
  case TypeInteger:
  case TypeInt64: return "i" + std::to_string(Int64Value());
  default: {
    double d = DoubleValue();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e18)
      return "i" + std::to_string(static_cast<long long>(d));
    char buf[40];
    std::snprintf(buf, sizeof buf, "r%.17g", d);
    return buf;
  }
  }
}
