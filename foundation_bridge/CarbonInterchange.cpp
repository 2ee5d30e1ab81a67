#include "foundation_bridge/CarbonInterchange.h"

#include <QString>
#include <cstring>
#include <vector>

#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "plugins/imageops/host/ImageOperations.h"

namespace CarbonInterchange {

namespace {

CFTypeID typeOf(CFTypeRef r) { return ::CFGetTypeID(r); }

void releaseIf(bool release, CFTypeRef reference) {
  if (release) {
    CFTypeRef r = reference;
    Release(r);
  }
}

} // namespace

void Retain(CFTypeRef reference) {
  if (reference) PD_BIND("Carbon", CFRetain)(reference);
}

void Release(CFTypeRef& reference) {
  if (reference) PD_BIND("Carbon", CFRelease)(reference);
  reference = nullptr;
}

const void* carbonConst(const std::string& name) {
  CFStringRef identifier = CFStringCreateWithUTF8String("com.apple.Carbon");
  CFStringRef symbol = CFStringCreateWithUTF8String(name, true);
  const void* datum = nullptr;
  if (CFBundleRef carbon = PD_BIND("Carbon", CFBundleGetBundleWithIdentifier)(identifier))
    datum = PD_BIND("Carbon", CFBundleGetDataPointerForName)(carbon, symbol);
  ::CFRelease(identifier);
  ::CFRelease(symbol);
  return datum;
}

CFMutableDictionaryRef NewCFMutableDictionary(int32_t capacity) {
  return PD_BIND("Carbon", CFDictionaryCreateMutable)(
      nullptr, capacity,
      static_cast<const CFDictionaryKeyCallBacks*>(carbonConst("kCFTypeDictionaryKeyCallBacks")),
      static_cast<const CFDictionaryValueCallBacks*>(carbonConst("kCFTypeDictionaryValueCallBacks")));
}

void CFDictionarySetValueAssignment::operator=(const Variant& value) const {
  CFTypeRef x = CFObject(value);
  if (!x) return;
  ::CFStringRef key = CFString(key_);
  PD_BIND("Carbon", CFDictionarySetValue)(dictionary_, key, x);
  ::CFRelease(key);
  Release(x);
}

CFDictionarySetValueAssignment CFDictionarySetValue(CFMutableDictionaryRef dictionary,
                                                    const std::string& key) {
  return CFDictionarySetValueAssignment(dictionary, key);
}

::CFNumberRef CFNumberRef(const Variant& value) {
  switch (value.Type()) {
  case Variant::TypeDouble:
  case Variant::TypeInteger:
  case Variant::TypeInt64:
  case Variant::TypeSingle: break;
  default: return nullptr;
  }
  ::CFNumber number(value);
  auto made = static_cast<::CFNumberRef>(number.Handle());
  number.Handle(nullptr); // the caller owns it now
  return made;
}

::CFBooleanRef CFBoolean(bool value) {
  const void* datum = carbonConst(value ? "kCFBooleanTrue" : "kCFBooleanFalse");
  return datum ? *static_cast<const ::CFBooleanRef*>(datum) : nullptr;
}

::CFStringRef CFString(const std::string& text) {
  QString units = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(units.utf16()),
                                      static_cast<CFIndex>(units.size()));
}

::CFDateRef CFDate(const Date& date) {
  return CFDateCreate(nullptr, date.ToUnixTime() - kCFAbsoluteTimeIntervalSince1970);
}

::CFDictionaryRef CFDictionary(const DictionaryRef& dictionary) {
  if (!dictionary) throw NilObjectException();
  CFMutableDictionaryRef d = NewCFMutableDictionary(4);
  std::vector<Variant> keys = dictionary->Keys(), values = dictionary->Values();
  for (size_t i = 0; i < keys.size(); ++i) CFDictionarySetValue(d, keys[i].StringValue()) = values[i];
  return d;
}

CFTypeRef CFObject(const Variant& value) {
  switch (value.Type()) {
  case Variant::TypeBoolean: return CFBoolean(value.BooleanValue());
  case Variant::TypeString:
  case Variant::TypeColor: return CFString(value.StringValue());
  case Variant::TypeDate: return CFDate(value.DateValue());
  default: break;
  }
  if (auto d = value.As<Dictionary>()) return CFDictionary(d);
  if (value.Type() != Variant::TypeObject && value.IsNumeric()) return CFNumberRef(value);
  return nullptr;
}

::CFURLRef CFURL(const std::string& path, int32_t pathStyle, bool isDirectory) {
  ::CFStringRef p = CFString(path);
  ::CFURLRef url = PD_BIND("Carbon", CFURLCreateWithFileSystemPath)(nullptr, p, pathStyle, isDirectory);
  ::CFRelease(p);
  return url;
}

::CFURLRef CFURL(const FolderItemRef& item) {
  if (!item) throw NilObjectException();
  return CFURL(item->NativePath(), kCFURLPOSIXPathStyle, item->Directory());
}

::CGImageRef CGImageRef(const PictureRef& picture, bool) {
  return reinterpret_cast<::CGImageRef>(PictureToCGImage(picture));
}

Date referenceDate() {
  Date d;
  d.Year(2001);
  d.Month(1);
  d.Day(1);
  d.Hour(0);
  d.Minute(0);
  d.Second(0);
  return d;
}

std::string RBString(CFTypeRef reference, bool release) {
  // The wrapper gives up the caller's count exactly when asked to.
  return ::CFString::ConvertToString(reference, !release);
}

double RBNumber(CFTypeRef reference, bool release) {
  if (!reference || PD_BIND("Carbon", CFGetTypeID)(reference) != CFNumberGetTypeID()) return 0;
  if (!CFNumberGetType(static_cast<::CFNumberRef>(reference))) return 0;
  double v = ::CFNumber(reference, true).DoubleValue();
  releaseIf(release, reference);
  return v;
}

bool RBBoolean(CFTypeRef reference, bool release) {
  bool v = PD_BIND("Carbon", CFBooleanGetValue)(static_cast<::CFBooleanRef>(reference));
  releaseIf(release, reference);
  return v;
}

std::optional<Date> RBDate(CFTypeRef& reference, bool release) {
  if (!reference) return std::nullopt;
  CFAbsoluteTime at = CFDateGetAbsoluteTime(static_cast<::CFDateRef>(reference));
  Date d = Date::FromUnixTime(at + kCFAbsoluteTimeIntervalSince1970);
  if (release) Release(reference);
  return d;
}

DictionaryRef RBDictionary(CFTypeRef reference, bool release) {
  if (!reference) return nullptr;
  auto dict = static_cast<::CFDictionaryRef>(reference);
  auto out = Dictionary::Create();
  CFIndex n = PD_BIND("Carbon", CFDictionaryGetCount)(dict);
  std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
  PD_BIND("Carbon", CFDictionaryGetKeysAndValues)(dict, keys.data(), values.data());
  for (size_t i = 0; i < keys.size(); ++i) {
    Retain(keys[i]);
    Retain(values[i]);
    Variant key = RBObject(keys[i], true);
    out->Value(key, RBObject(values[i], true));
  }
  releaseIf(release, reference);
  return out;
}

Variant RBObject(CFTypeRef reference, bool release) {
  if (!reference) return Variant();
  CFTypeID t = typeOf(reference);
  if (t == CFNumberGetTypeID()) return RBNumber(reference, release);
  if (t == CFStringGetTypeID()) return RBString(reference, release);
  if (t == CFBooleanGetTypeID()) return RBBoolean(reference, release);
  if (t == CFArrayGetTypeID()) {
    auto items = Collection::Create();
    auto array = static_cast<CFArrayRef>(reference);
    for (int32_t i = 0, n = CFArrayCount(array); i < n; ++i) items->Add(CFArrayGetValue(array, i, false, false));
    releaseIf(release, reference);
    return items;
  }
  if (t == CFDictionaryGetTypeID()) return RBDictionary(reference, release);
  if (t == CFDateGetTypeID()) {
    CFTypeRef r = reference;
    auto d = RBDate(r, release);
    return d ? Variant(*d) : Variant();
  }
  return Variant(static_cast<int64_t>(reinterpret_cast<intptr_t>(reference)));
}

Variant CFArrayGetValue(CFArrayRef array, int32_t index, bool asInteger, bool release) {
  const void* e = CFArrayGetValueAtIndex(array, index);
  if (asInteger) return Variant(static_cast<int64_t>(reinterpret_cast<intptr_t>(e)));
  return e ? RBObject(e, release) : Variant();
}

int32_t CFArrayCount(CFArrayRef array) { return CFArrayGetCount(array); }

namespace {
DragImageMaker& dragImageMaker() {
  static DragImageMaker maker;
  return maker;
}
} // namespace

void DragImage(const DragItemRef& item, const PictureRef& picture) {
  if (dragImageMaker())
    dragImageMaker()(item, picture);
}

void SetDragImageMaker(DragImageMaker maker) {
  dragImageMaker() = std::move(maker);
}

} // namespace CarbonInterchange
