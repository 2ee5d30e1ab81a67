#include "platform/imageio/PropertyValueCF.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace {

constexpr int kMaxDepth = 32;

// A dictionary key, to be released. Keys are few and the same in every
// file: each thread keeps the ones it has made, up to a bound.
CFStringRef KeyString(const std::string& key) {
  constexpr std::size_t kMaxKept = 1024;
  thread_local std::unordered_map<std::string, CFStringRef> made;
  if (const auto it = made.find(key); it != made.end())
    return it->second;
  if (made.size() < kMaxKept && key.find('\0') == std::string::npos)
    if (CFStringRef kept = CFStringMakeConstantString(key.c_str())) {
      made.emplace(key, kept);
      return kept;
    }
  return CFStringCreateWithUTF8String(key, true);
}

PropertyValue From(CFTypeRef v, int depth) {
  if (!v || depth > kMaxDepth)
    return {};
  const CFTypeID t = CFGetTypeID(v);
  if (t == CFBooleanGetTypeID())
    return PropertyValue::Bool(CFBooleanGetValue(static_cast<CFBooleanRef>(v)));
  if (t == CFNumberGetTypeID()) {
    auto n = static_cast<CFNumberRef>(v);
    const CFNumberType type = CFNumberGetType(n);
    if (CFNumberIsFloatType(n)) {
      double d = 0;
      CFNumberGetValue(n, kCFNumberFloat64Type, &d);
      return type == kCFNumberFloat32Type || type == kCFNumberFloatType
                 ? PropertyValue::Float32(float(d))
                 : PropertyValue::Float64(d);
    }
    int64_t i = 0;
    CFNumberGetValue(n, kCFNumberSInt64Type, &i);
    if (type == kCFNumberSInt64Type || type == kCFNumberLongLongType)
      return PropertyValue::Int64(i);
    return PropertyValue::Int32(int32_t(i));
  }
  if (t == CFStringGetTypeID())
    return PropertyValue::String(CFStringGetUTF8String(static_cast<CFStringRef>(v)));
  if (t == CFDataGetTypeID()) {
    auto d = static_cast<CFDataRef>(v);
    return PropertyValue::Data(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(d)),
                                           std::size_t(CFDataGetLength(d))));
  }
  if (t == CFArrayGetTypeID()) {
    auto a = static_cast<CFArrayRef>(v);
    PropertyValue::Array items;
    for (CFIndex i = 0; i < CFArrayGetCount(a); ++i) {
      PropertyValue item = From(CFArrayGetValueAtIndex(a, i), depth + 1);
      if (!item.isNull())
        items.push_back(std::move(item));
    }
    return PropertyValue::MakeArray(std::move(items));
  }
  if (t == CFDictionaryGetTypeID()) {
    auto d = static_cast<CFDictionaryRef>(v);
    const CFIndex n = CFDictionaryGetCount(d);
    std::vector<const void*> keys(static_cast<std::size_t>(n)), values(static_cast<std::size_t>(n));
    CFDictionaryGetKeysAndValues(d, keys.data(), values.data());
    PropertyValue out = PropertyValue::MakeDict();
    for (CFIndex i = 0; i < n; ++i) {
      if (CFGetTypeID(keys[std::size_t(i)]) != CFStringGetTypeID())
        continue;
      PropertyValue item = From(values[std::size_t(i)], depth + 1);
      if (!item.isNull())
        out.set(CFStringGetUTF8String(static_cast<CFStringRef>(keys[std::size_t(i)])),
                std::move(item));
    }
    return out;
  }
  return {};
}

} // namespace

CFTypeRef PropertyValueCF::CreateCF(const PropertyValue& v) {
  using Type = PropertyValue::Type;
  switch (v.type()) {
  case Type::Null:
    return nullptr;
  case Type::Bool:
    return v.boolValue() ? kCFBooleanTrue : kCFBooleanFalse;
  case Type::Int32: {
    const int32_t i = int32_t(v.integerValue());
    return CFNumberCreate(nullptr, kCFNumberSInt32Type, &i);
  }
  case Type::Int64: {
    const int64_t i = v.integerValue();
    return CFNumberCreate(nullptr, kCFNumberSInt64Type, &i);
  }
  case Type::Float32: {
    const float f = float(v.doubleValue());
    return CFNumberCreate(nullptr, kCFNumberFloat32Type, &f);
  }
  case Type::Float64: {
    const double d = v.doubleValue();
    return CFNumberCreate(nullptr, kCFNumberFloat64Type, &d);
  }
  case Type::String:
    return CFStringCreateWithUTF8String(v.text(), true);
  case Type::Data:
    return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(v.text().data()),
                        CFIndex(v.text().size()));
  case Type::Array: {
    std::vector<CFTypeRef> items;
    for (const PropertyValue& item : v.array())
      if (CFTypeRef cf = CreateCF(item))
        items.push_back(cf);
    CFArrayRef a = CFArrayCreate(nullptr, const_cast<const void**>(items.data()),
                                 CFIndex(items.size()), &kCFTypeArrayCallBacks);
    for (CFTypeRef cf : items)
      CFRelease(cf);
    return a;
  }
  case Type::Dict:
    return CreateDictionary(v);
  }
  return nullptr;
}

CFDictionaryRef PropertyValueCF::CreateDictionary(const PropertyValue& dict) {
  std::vector<const void*> keys, values;
  if (dict.isDict()) {
    for (const PropertyValue::Entry& e : dict.dict()) {
      CFTypeRef value = CreateCF(e.value);
      if (!value)
        continue;
      keys.push_back(KeyString(e.key));
      values.push_back(value);
    }
  }
  CFDictionaryRef d =
      CFDictionaryCreate(nullptr, keys.data(), values.data(), CFIndex(keys.size()),
                         &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  for (const void* k : keys)
    CFRelease(k);
  for (const void* v : values)
    CFRelease(v);
  return d;
}

CFArrayRef PropertyValueCF::CreateStringArray(const std::vector<std::string>& texts) {
  std::vector<const void*> strings;
  for (const std::string& t : texts)
    strings.push_back(CFStringCreateWithUTF8String(t, true));
  CFArrayRef a =
      CFArrayCreate(nullptr, strings.data(), CFIndex(strings.size()), &kCFTypeArrayCallBacks);
  for (const void* s : strings)
    CFRelease(s);
  return a;
}

PropertyValue PropertyValueCF::FromCF(CFTypeRef value) {
  return From(value, 0);
}
