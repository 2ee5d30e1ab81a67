/*
 * Reads and writes single entries of a property dictionary by the name of their system constant.
 * Reading takes two steps: Get() fetches the raw value, and a converter such as Integer() or
 * Text() checks its type before converting it. The setters wrap the value in a Core Foundation
 * object and replace the entry. Dates go through CGImageProperties, which owns their text format.
 */
#include "metadata/ImagePropertyAccess.h"

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFBoolean.h"
#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CoreFoundation.h"
#include "metadata/CGImageProperties.h"
#include "platform/framework/Exceptions.h"

namespace ImagePropertyAccess {

namespace {

// Null is of no type, so the converters built on this also accept an absent value.
bool isA(CFTypeRef value, int32_t typeID) {
  return value && static_cast<int32_t>(CFGetTypeID(value)) == typeID;
}

// The key is looked up first, so an unknown constant raises even if there is nothing to store. A
// value without a handle is dropped and the old entry stays.
void store(CFDictionary& d, const std::string& constant, const CFTypePtr& value) {
  CFStringPtr key = Key(constant);
  if (value && value->Handle())
    d.SetValue(key, value->Handle());
}

} // namespace

CFStringPtr Key(const std::string& constant) {
  return CoreFoundation::k(constant);
}

CFTypeRef Get(const CFDictionary& d, const std::string& constant, bool raising) {
  if (raising)
    return d.GetValue(Key(constant));
  return d.GetkValue(constant);
}

// There is no conversion between kinds: the string "72" gives 0, not 72.
int32_t Integer(CFTypeRef value) {
  return isA(value, CFNumber::CFNumberGetTypeID()) ? CFNumber::ConvertToInteger(value, true) : 0;
}

float Single(CFTypeRef value) {
  return isA(value, CFNumber::CFNumberGetTypeID()) ? CFNumber::ConvertToSingle(value, true) : 0;
}

// A number is not a Boolean here, so even a stored 1 gives false.
bool Boolean(CFTypeRef value) {
  return isA(value, CFBoolean::CFBooleanGetTypeID()) && CFBoolean::ConvertToBoolean(value, true);
}

// Only the first element counts: ["a", "b"] gives "a", and a list starting with a number gives ""
// even if texts follow.
std::string Text(CFTypeRef value) {
  // A repeatable field may come as a list of texts: its first one.
  if (isA(value, CFArray::CFArrayGetTypeID())) {
    // GetValue lends its element, so the list has to outlive the recursive call.
    CFArray list(value, true);
    return list.Count() > 0 ? Text(list.GetValue(0)) : "";
  }
  return isA(value, CFString::CFStringGetTypeID()) ? CFString::ConvertToString(value, true) : "";
}

std::string DataText(CFTypeRef value) {
  return isA(value, CFData::CFDataGetTypeID()) ? CFData::ConvertToString(value, true) : "";
}

CollectionRef List(CFTypeRef value) {
  if (!value)
    return nullptr;
  if (isA(value, CFArray::CFArrayGetTypeID()))
    return CFArray::ConvertToCollection(value, true);
  // A single value where a list belongs is a list of one.
  auto one = Collection::Create();
  // A value with no plain form adds nothing, so the result is then an empty collection, while nil
  // is kept for an absent value.
  Variant plain = CFType::CreateVariant(value, true);
  if (!plain.IsNull())
    one->Add(plain);
  return one;
}

std::optional<Date> DateValue(CFTypeRef value) {
  if (!value)
    return std::nullopt;
  return CGImageProperties::RBDate(std::make_shared<CFString>(
      isA(value, CFString::CFStringGetTypeID()) ? value : nullptr, true));
}

void SetInteger(CFDictionary& d, const std::string& constant, int32_t value) {
  store(d, constant, std::make_shared<CFNumber>(Variant(value)));
}

void SetSingle(CFDictionary& d, const std::string& constant, float value) {
  store(d, constant, std::make_shared<CFNumber>(Variant(value)));
}

void SetBoolean(CFDictionary& d, const std::string& constant, bool value) {
  store(d, constant, std::make_shared<CFBoolean>(value));
}

// UTF-8 is tried first because it can reject bytes, while MacRoman has a character for every byte
// and would accept UTF-8 text wrongly. If neither yields a string, the old entry stays.
void SetText(CFDictionary& d, const CFStringPtr& key, const std::string& value) {
  auto text = std::make_shared<CFString>(value);
  if (!text->Handle())
    text = std::make_shared<CFString>(value, TextEncoding::MacRoman);
  if (text->Handle())
    d.SetValue(key, text->Handle());
}

void SetText(CFDictionary& d, const std::string& constant, const std::string& value) {
  SetText(d, Key(constant), value);
}

// Empty text is built from a zero-length block rather than through the text constructor.
void SetDataText(CFDictionary& d, const std::string& constant, const std::string& value) {
  CFStringPtr key = Key(constant);
  CFDataPtr data = value.empty() ? std::make_shared<CFData>(std::make_shared<MemoryBlock>(0))
                                 : std::make_shared<CFData>(value);
  if (data->Handle())
    d.SetValue(key, data->Handle());
}

void SetList(CFDictionary& d, const std::string& constant, const CollectionRef& value) {
  CFStringPtr key = Key(constant);
  // The array is finished before the entry is touched, which is why a failing item leaves the old
  // list in place.
  auto array = std::make_shared<CFArray>(value, kCFAllocatorDefault);
  d.SetValue(key, array->Handle());
}

// Nil is refused before the key lookup, so it raises the same exception whether or not the
// constant exists.
void SetDate(CFDictionary& d, const std::string& constant, const std::optional<Date>& value) {
  if (!value)
    throw NilObjectException();
  CFStringPtr key = Key(constant);
  d.SetValue(key, CGImageProperties::MDDate(*value)->Handle());
}

} // namespace ImagePropertyAccess
