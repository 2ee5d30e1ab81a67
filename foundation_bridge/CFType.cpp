#include "foundation_bridge/CFType.h"

#include <mutex>
#include <optional>

#include "foundation_bridge/CFArray.h"
#include "foundation_bridge/CFBoolean.h"
#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CFData.h"
#include "foundation_bridge/CFDate.h"
#include "foundation_bridge/CFDictionary.h"
#include "foundation_bridge/CFNumber.h"
#include "foundation_bridge/CFString.h"
#include "foundation_bridge/CFTimeZone.h"
#include "foundation_bridge/CFURL.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"

namespace {

struct GraphicsClasses {
  std::mutex lock;
  std::optional<CFType::WrapperClass> color, font;
};

GraphicsClasses& graphics() {
  static GraphicsClasses g;
  return g;
}

std::optional<CFType::WrapperClass> graphicsClass(CFType::GraphicsClass which) {
  GraphicsClasses& g = graphics();
  std::lock_guard<std::mutex> guard(g.lock);
  return which == CFType::GraphicsClass::CGColor ? g.color : g.font;
}

template <typename T> Variant wrap(CFTypeRef reference, bool retain) {
  return Variant(std::static_pointer_cast<Object>(std::make_shared<T>(reference, retain)));
}

} // namespace

CFType::CFType(CFTypeRef reference, bool retain) : mHandle(reference) {
  if (retain && reference) CFRetain(reference);
}

CFType::~CFType() {
  if (mHandle) CFRelease(mHandle);
}

uint32_t CFType::Hash() const { return mHandle ? CFHash(mHandle) : 0; }

int32_t CFType::TypeID() const { return mHandle ? static_cast<int32_t>(CFGetTypeID(mHandle)) : 0; }

int32_t CFType::RetainCount() const { return mHandle ? CFGetRetainCount(mHandle) : 0; }

std::string CFType::stringDescription() const {
  if (!mHandle) return "";
  return CFString::ConvertToString(CFCopyDescription(mHandle), false);
}

std::string CFType::typeDescription() const {
  if (!mHandle) return "";
  return CFString::ConvertToString(CFCopyTypeIDDescription(static_cast<CFTypeID>(TypeID())), false);
}

void CFType::RegisterGraphicsClass(GraphicsClass which, WrapperClass wrapper) {
  GraphicsClasses& g = graphics();
  std::lock_guard<std::mutex> guard(g.lock);
  (which == GraphicsClass::CGColor ? g.color : g.font) = std::move(wrapper);
}

Variant CFType::CreateCorrectCFType(CFTypeRef reference, bool retain) {
  if (!reference) return Variant();
  const int32_t t = static_cast<int32_t>(CFGetTypeID(reference));
  // Each class's id is fetched only when its turn comes.
  if (t == CFString::CFStringGetTypeID()) return wrap<CFString>(reference, retain);
  if (t == CFData::CFDataGetTypeID()) return wrap<CFData>(reference, retain);
  if (t == CFNumber::CFNumberGetTypeID()) return wrap<CFNumber>(reference, retain);
  if (t == CFTimeZone::CFTimeZoneGetTypeID()) return wrap<CFTimeZone>(reference, retain);
  if (t == CFBoolean::CFBooleanGetTypeID()) return wrap<CFBoolean>(reference, retain);
  if (t == CFURL::CFURLGetTypeID()) return wrap<CFURL>(reference, retain);
  if (t == CFDictionary::CFDictionaryGetTypeID()) return wrap<CFDictionary>(reference, retain);
  if (t == CFBundle::CFBundleGetTypeID()) return wrap<CFBundle>(reference, retain);
  for (GraphicsClass which : {GraphicsClass::CGColor, GraphicsClass::CTFont})
    if (auto cls = graphicsClass(which); cls && cls->typeID && t == cls->typeID())
      return Variant(std::static_pointer_cast<Object>(cls->make(reference, retain)));
  if (t == CFArray::CFArrayGetTypeID()) return wrap<CFArray>(reference, retain);
  if (t == CFDate::CFDateGetTypeID()) return wrap<CFDate>(reference, retain);
  return wrap<CFType>(reference, retain);
}

CFTypePtr CFType::CreateWithVariant(const Variant& value) {
  switch (value.Type()) {
  case Variant::TypeBoolean: return std::make_shared<CFBoolean>(value.BooleanValue());
  case Variant::TypeString:
  case Variant::TypeColor: return std::make_shared<CFString>(value.StringValue());
  case Variant::TypeDate: return std::make_shared<CFDate>(value.DateValue());
  default: break;
  }
  if (value.IsNumeric()) return std::make_shared<CFNumber>(value);
  if (auto d = value.As<Dictionary>()) return CFDictionary::CreateWithDictionary(d);
  if (auto c = value.As<Collection>()) return std::make_shared<CFArray>(c, nullptr);
  if (auto f = value.As<FolderItem>()) return CFURL::CreateWithFolderitem(f);
  return nullptr;
}

Variant CFType::CreateVariant(CFTypeRef reference, bool retain) {
  if (!reference) return Variant();
  const int32_t t = static_cast<int32_t>(CFGetTypeID(reference));
  if (t == CFString::CFStringGetTypeID()) return CFString(reference, retain).StringValue();
  if (t == CFData::CFDataGetTypeID()) return CFData(reference, retain).StringValue();
  if (t == CFNumber::CFNumberGetTypeID()) return CFNumber(reference, retain).NumberValue();
  if (t == CFBoolean::CFBooleanGetTypeID()) return CFBoolean(reference, retain).BooleanValue();
  if (t == CFDictionary::CFDictionaryGetTypeID()) return CFDictionary(reference, retain).DictionaryValue();
  if (t == CFArray::CFArrayGetTypeID()) return CFArray(reference, retain).CollectionValue();
  if (t == CFTimeZone::CFTimeZoneGetTypeID()) return CFTimeZone(reference, retain).Name();
  if (t == CFURL::CFURLGetTypeID()) return CFURL(reference, retain).GetString()->StringValue();
  if (auto cls = graphicsClass(GraphicsClass::CGColor);
      cls && cls->typeID && t == cls->typeID() && cls->value)
    return cls->value(reference, retain);
  if (t == CFDate::CFDateGetTypeID()) return CFDate(reference, retain).DateValue();
  return Variant();
}
