#include "foundation_bridge/CFDictionary.h"

#include <vector>

#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

CFDictionaryRef dict(CFTypeRef h) { return static_cast<CFDictionaryRef>(h); }
CFMutableDictionaryRef mutableDict(CFTypeRef h) {
  return static_cast<CFMutableDictionaryRef>(const_cast<void*>(h));
}

CFMutableDictionaryRef newDictionary() {
  return PD_BIND("Carbon", CFDictionaryCreateMutable)(
      nullptr, 0,
      static_cast<const CFDictionaryKeyCallBacks*>(CoreFoundation::CConP("kCFTypeDictionaryKeyCallBacks")),
      static_cast<const CFDictionaryValueCallBacks*>(CoreFoundation::CConP("kCFTypeDictionaryValueCallBacks")));
}

// A number in a readable pattern, without a trailing point; zero reads "0".
std::string readableNumber(double v, const char* pattern) {
  std::string t = Format(v, pattern);
  if (!t.empty() && t.back() == '.') t.pop_back();
  if (t.empty() || t == "-") t = "0";
  return t;
}

bool isNumber(const Variant& v) { return v.Type() != Variant::TypeObject && v.IsNumeric(); }

// The text of a value; a wrapper gives the text of its value.
std::string textOf(const Variant& v) {
  if (v.Type() != Variant::TypeObject) return v.StringValue();
  if (auto s = v.As<CFString>()) return s->StringValue();
  if (auto w = v.As<CFType>()) {
    Variant native = CFType::CreateVariant(w->Handle(), true);
    return native.Type() == Variant::TypeObject ? std::string() : native.StringValue();
  }
  return "";
}

} // namespace

CFDictionary::CFDictionary() {
  Handle(newDictionary());
  Mutable = true;
}

int32_t CFDictionary::Count() const { return PD_BIND("Carbon", CFDictionaryGetCount)(dict(Handle())); }

bool CFDictionary::HasKey(const CFStringPtr& key) const {
  if (!key) throw NilObjectException();
  return PD_BIND("Carbon", CFDictionaryContainsKey)(dict(Handle()), key->Handle());
}

CFStringPtr CFDictionary::Key(int32_t position) const {
  int32_t n = Count();
  if (position < 0 || position >= n) throw OutOfBoundsException();
  std::vector<const void*> keys(static_cast<size_t>(n));
  PD_BIND("Carbon", CFDictionaryGetKeysAndValues)(dict(Handle()), keys.data(), nullptr);
  return std::make_shared<CFString>(keys[static_cast<size_t>(position)], true);
}

Variant CFDictionary::readable(CFStringPtr& key) {
  CFTypeRef raw = GetValue(key);
  Variant value = raw ? CFType::CreateCorrectCFType(raw, true) : Variant();
  MakeReadable(key, value);
  if (isNumber(value)) return readableNumber(value.DoubleValue(), "-############.####");
  if (auto items = value.As<Collection>()) {
    std::string joined;
    for (int i = 1; i <= items->Count(); ++i) {
      Variant item = items->Item(i);
      joined += isNumber(item) ? readableNumber(item.DoubleValue(), "-############.###") : textOf(item);
      joined += ", ";
      System::YieldToNextThread();
    }
    if (joined.size() >= 2) joined.resize(joined.size() - 2);
    return joined;
  }
  return value;
}

PairRef CFDictionary::ReadableValue(int32_t position) {
  CFStringPtr key = Key(position);
  Variant value = readable(key);
  return Pair::Create(key, value);
}

std::string CFDictionary::ReadableValue(const CFStringPtr& key) {
  if (!HasKey(key)) return "";
  CFStringPtr k = key;
  return textOf(readable(k));
}

CFMutableDictionaryRef CFDictionary::CreateMutableCopy() const {
  return PD_BIND("Carbon", CFDictionaryCreateMutableCopy)(nullptr, Count(), dict(Handle()));
}

CFDictionaryRef CFDictionary::CreateCopy() const {
  return PD_BIND("Carbon", CFDictionaryCreateCopy)(nullptr, dict(Handle()));
}

DictionaryRef CFDictionary::DictionaryValue() const {
  auto out = Dictionary::Create();
  int32_t n = Count();
  std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
  PD_BIND("Carbon", CFDictionaryGetKeysAndValues)(dict(Handle()), keys.data(), values.data());
  for (size_t i = 0; i < keys.size(); ++i)
    out->Value(CFString(keys[i], true).StringValue(), CFType::CreateVariant(values[i], true));
  return out;
}

CFTypeRef CFDictionary::GetValue(const CFStringPtr& key) const {
  if (!key) throw NilObjectException();
  return PD_BIND("Carbon", CFDictionaryGetValue)(dict(Handle()), key->Handle());
}

CFTypeRef CFDictionary::GetkValue(const std::string& constantName) const {
  CFString name(constantName);
  CFBundleRef carbon =
      PD_BIND("Carbon", CFBundleGetBundleWithIdentifier)(static_cast<CFStringRef>(CFBundle::CarbonIdentifier()->Handle()));
  if (!carbon) return nullptr;
  void* symbol = PD_BIND("Carbon", CFBundleGetDataPointerForName)(carbon, static_cast<CFStringRef>(name.Handle()));
  if (!symbol) return nullptr;
  return PD_BIND("Carbon", CFDictionaryGetValue)(dict(Handle()), *static_cast<const CFStringRef*>(symbol));
}

void CFDictionary::Remove(const CFStringPtr& key) {
  if (HasKey(key)) PD_BIND("Carbon", CFDictionaryRemoveValue)(mutableDict(Handle()), key->Handle());
}

void CFDictionary::SetValue(const CFStringPtr& key, CFTypeRef value) {
  if (!key) throw NilObjectException();
  PD_BIND("Carbon", CFDictionarySetValue)(mutableDict(Handle()), key->Handle(), value);
}

CFMutableDictionaryRef CFDictionary::CreateMutableClone() const {
  if (!Handle()) return newDictionary();
  // Values keep their exact types; only the containers are new.
  return static_cast<CFMutableDictionaryRef>(const_cast<void*>(
      CFPropertyListCreateDeepCopy(nullptr, Handle(), kCFPropertyListMutableContainers)));
}

void CFDictionary::MakeReadable(CFStringPtr&, Variant&) {}

CollectionRef CFDictionary::strToCol(const std::string& text, const std::string& separator) {
  auto items = Collection::Create();
  if (separator.empty()) {
    items->Add(text);
    return items;
  }
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    items->Add(Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
    System::YieldToNextThread();
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return items;
}

std::string CFDictionary::strFromCollection(const CollectionRef& items, const std::string& separator) {
  if (!items || !items->Count()) return "";
  std::string out = textOf(items->Item(1));
  for (int i = 2; i <= items->Count(); ++i) {
    out += separator + textOf(items->Item(i));
    System::YieldToNextThread();
  }
  return out;
}

int32_t CFDictionary::CFDictionaryGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFDictionaryGetTypeID)());
}

CFDictionaryPtr CFDictionary::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFDictionary>(reference, retain) : nullptr;
}

CFDictionaryPtr CFDictionary::CreateWithDictionary(const DictionaryRef& values) {
  if (!values) throw NilObjectException();
  auto out = std::make_shared<CFDictionary>();
  std::vector<Variant> keys = values->Keys(), items = values->Values();
  for (size_t i = 0; i < keys.size(); ++i) {
    CFTypePtr value = CFType::CreateWithVariant(items[i]);
    if (!value) throw NilObjectException();
    out->SetValue(std::make_shared<CFString>(keys[i].StringValue()), value->Handle());
    System::YieldToNextThread();
  }
  return out;
}
