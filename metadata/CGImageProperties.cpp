/*
 * Gives typed access to an image's property dictionary and to the TIFF, IPTC and EXIF dictionaries
 * nested in it. The group getters call group() to find the nested dictionary, which in a writable
 * parent is first swapped for a writable copy, and viewOf() then wraps it so that edits reach the
 * parent. CreateMutableCopy() separates the groups up front instead. RBDate() and MDDate()
 * translate between Date and the fixed-width metadata text and must agree on its character
 * positions. MakeReadable() turns one entry into a display label and value, using the tables at
 * the top.
 */
#include "metadata/CGImageProperties.h"

#include <vector>

#include "foundation_bridge/CFNumber.h"
#include "metadata/CGIPGPS.h"
#include "metadata/CGIPJFIF.h"
#include "metadata/ImagePropertyAccess.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

namespace IPA = ImagePropertyAccess;

namespace {

// The null test comes first because CFGetTypeID must not be called on null.
bool isDictionary(CFTypeRef value) {
  return value && CFGetTypeID(value) == CFDictionaryGetTypeID();
}

// The type check guards the cast: isMutable() may only be asked of a real dictionary.
bool isWritable(CFTypeRef dictionary) {
  return isDictionary(dictionary) && static_cast<CFDictionaryRef>(dictionary)->isMutable();
}

// An existing group is wrapped whatever create says; a missing one gives nil or, with create, a
// new empty dictionary.
template <typename View>
std::shared_ptr<View> viewOf(CGImageProperties& parent, CFTypeRef group, bool create,
                             void (CGImageProperties::*assign)(const std::shared_ptr<View>&)) {
  if (group)
    return std::make_shared<View>(group, true);
  if (!create)
    return nullptr;
  // The new view is stored in the parent before it is returned, so the caller's later writes go
  // into the dictionary the parent already holds.
  auto view = std::make_shared<View>();
  (parent.*assign)(view);
  return view;
}

// start1 counts characters from 1, as Mid does.
int field(const std::string& text, int start1, int count) {
  return SafeInt(Val(Mid(text, start1, count)));
}

// kind selects the view class in MakeReadable's switch, so a new number needs a case there;
// otherwise it falls into the GPS default.
struct GroupLabel {
  const char* key;
  const char* label;
  int kind; // 0 EXIF, 1 IPTC, 2 TIFF, 3 JFIF, 4 GPS
};

// The keys are matched as literal texts. {Exif} and {ExifAux} share kind 0, so both become EXIF
// views under different labels.
constexpr GroupLabel kGroups[] = {
    {"{Exif}", "Camera Settings", 0},     {"{IPTC}", "Creator Details", 1},
    {"{TIFF}", "Device & Image Info", 2}, {"{ExifAux}", "Lens Info", 0},
    {"{JFIF}", "JPEG Info", 3},           {"{GPS}", "GPS Info", 4},
};

// Indexed by orientation code minus 1: code 1 gives "Normal", code 6 gives index 5, "90 deg CCW".
// The order must not change.
const char* const kOrientationTexts[] = {"Normal",
                                         "Mirrored",
                                         "Upsidedown",
                                         "Upsidedown Mirrored",
                                         "90 deg CW Mirrored",
                                         "90 deg CCW",
                                         "90 deg CCW Mirrored",
                                         "90 deg CW"};

} // namespace

// An entry that is not a dictionary counts as absent, so a getter called with create replaces it
// by an empty group.
CFTypeRef CGImageProperties::group(const std::string& constant) {
  CFStringPtr key = IPA::Key(constant);
  CFTypeRef value = GetValue(key);
  if (!isDictionary(value))
    return nullptr;
  // A read-only parent keeps its group as it is, since the replacement could not be stored.
  if (isWritable(Handle()) && !isWritable(value)) {
    CFMutableDictionaryRef copy =
        CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(value));
    SetValue(key, copy);
    // Storing the copy gave the dictionary its own reference. This drops the one from the create
    // call, and the returned pointer stays valid through the dictionary's.
    CFRelease(copy);
    value = copy;
  }
  return value;
}

CGIPTiffPtr CGImageProperties::Tiff(bool create) {
  const char* k = "kCGImagePropertyTIFFDictionary";
  // Naming CGIPTiff explicitly lets the compiler pick the setter among the two Tiff overloads.
  return viewOf<CGIPTiff>(*this, group(k), create, &CGImageProperties::Tiff);
}

// The view's own dictionary is stored, not a duplicate, so further writes through the view show up
// here.
void CGImageProperties::Tiff(const CGIPTiffPtr& view) {
  if (!view)
    throw NilObjectException();
  SetValue(IPA::Key("kCGImagePropertyTIFFDictionary"), view->Handle());
}

CGIPIPTCPtr CGImageProperties::IPTC(bool create) {
  const char* k = "kCGImagePropertyIPTCDictionary";
  return viewOf<CGIPIPTC>(*this, group(k), create, &CGImageProperties::IPTC);
}

void CGImageProperties::IPTC(const CGIPIPTCPtr& view) {
  if (!view)
    throw NilObjectException();
  SetValue(IPA::Key("kCGImagePropertyIPTCDictionary"), view->Handle());
}

CGIPEXIFPtr CGImageProperties::EXIF(bool create) {
  const char* k = "kCGImagePropertyExifDictionary";
  return viewOf<CGIPEXIF>(*this, group(k), create, &CGImageProperties::EXIF);
}

void CGImageProperties::EXIF(const CGIPEXIFPtr& view) {
  if (!view)
    throw NilObjectException();
  SetValue(IPA::Key("kCGImagePropertyExifDictionary"), view->Handle());
}

CFStringPtr CGImageProperties::ColorModel() {
  CFTypeRef v = IPA::Get(*this, "kCGImagePropertyColorModel", true);
  return v ? std::make_shared<CFString>(v, true) : nullptr;
}

CFStringPtr CGImageProperties::ColorProfile() {
  CFTypeRef v = IPA::Get(*this, "kCGImagePropertyProfileName", true);
  return v ? std::make_shared<CFString>(v, true) : nullptr;
}

// A missing or non-numeric entry reads as 0, which lies outside the valid codes 1 to 8.
int32_t CGImageProperties::Orientation() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyOrientation", true));
}
void CGImageProperties::Orientation(int32_t v) {
  IPA::SetInteger(*this, "kCGImagePropertyOrientation", v);
}
int32_t CGImageProperties::DPIHeight() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyDPIHeight", true));
}
void CGImageProperties::DPIHeight(int32_t v) {
  IPA::SetInteger(*this, "kCGImagePropertyDPIHeight", v);
}
// Reads tolerantly: a constant the system lacks gives 0 here, whereas the setter raises.
int32_t CGImageProperties::DPIWidth() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyDPIWidth", false));
}
void CGImageProperties::DPIWidth(int32_t v) {
  IPA::SetInteger(*this, "kCGImagePropertyDPIWidth", v);
}
bool CGImageProperties::HasAlpha() const {
  return IPA::Boolean(IPA::Get(*this, "kCGImagePropertyHasAlpha", false));
}
void CGImageProperties::HasAlpha(bool v) {
  IPA::SetBoolean(*this, "kCGImagePropertyHasAlpha", v);
}
// The key is the option an image destination takes when writing. An absent key reads as 0, the
// same as a stored 0.
float CGImageProperties::LosslessQuality() const {
  return IPA::Single(IPA::Get(*this, "kCGImageDestinationLossyCompressionQuality", false));
}
void CGImageProperties::LosslessQuality(float v) {
  IPA::SetSingle(*this, "kCGImageDestinationLossyCompressionQuality", v);
}
int32_t CGImageProperties::pixelWidth() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyPixelWidth", true));
}
int32_t CGImageProperties::pixelHeight() const {
  return IPA::Integer(IPA::Get(*this, "kCGImagePropertyPixelHeight", true));
}

// The base class copy is shallow and still shares its groups with this dictionary, so each one is
// replaced by a mutable copy. The caller owns the result.
CFMutableDictionaryRef CGImageProperties::CreateMutableCopy() const {
  CFMutableDictionaryRef copy = CFDictionary::CreateMutableCopy();
  if (!copy)
    return copy;
  const CFIndex n = CFDictionaryGetCount(copy);
  // Keys and values are taken out first because the loop changes the dictionary. Only existing
  // keys are set, so the count stays n.
  std::vector<const void*> keys(static_cast<size_t>(n)), values(static_cast<size_t>(n));
  CFDictionaryGetKeysAndValues(copy, keys.data(), values.data());
  for (size_t i = 0; i < keys.size(); ++i) {
    // Only one level is separated: containers inside a group stay shared with the original.
    if (!isDictionary(values[i]))
      continue;
    CFMutableDictionaryRef group =
        CFDictionaryCreateMutableCopy(nullptr, 0, static_cast<CFDictionaryRef>(values[i]));
    CFDictionarySetValue(copy, keys[i], group);
    CFRelease(group);
  }
  return copy;
}

// Reads by position and does not check the separators: in "2024:03:09 14:05:07" the year starts at
// 1, month at 6, day at 9, hour at 12, minute at 15 and second at 18.
Date CGImageProperties::RBDate(const CFStringPtr& text) {
  if (!text)
    throw NilObjectException();
  const std::string t = text->StringValue();
  return Date(field(t, 1, 4), field(t, 6, 2), field(t, 9, 2), field(t, 12, 2), field(t, 15, 2),
              field(t, 18, 2));
}

// The zero padding keeps each field where RBDate looks for it: 5 March 2024, 9:07:02 becomes
// "2024:03:05 09:07:02".
CFStringPtr CGImageProperties::MDDate(const Date& date) {
  const std::string text = Format(date.Year(), "0000") + ":" + Format(date.Month(), "00") + ":" +
                           Format(date.Day(), "00") + " " + Format(date.Hour(), "00") + ":" +
                           Format(date.Minute(), "00") + ":" + Format(date.Second(), "00");
  return std::make_shared<CFString>(text);
}

std::string CGImageProperties::MetaDateToLocalDate(const CFStringPtr& text) {
  const Date d = RBDate(text);
  return d.AbbreviatedDate() + ", " + d.LongTime();
}

// Rewrites key and value in place. Dictionaries are dealt with first, then the orientation code,
// and what remains becomes a plain value.
void CGImageProperties::MakeReadable(CFStringPtr& key, Variant& value) {
  auto wrapper = value.As<CFType>();
  CFTypeRef raw = wrapper ? wrapper->Handle() : nullptr;
  const std::string name = key ? key->StringValue() : "";
  if (isDictionary(raw)) {
    for (const GroupLabel& g : kGroups) {
      if (!TextEquals(name, g.key))
        continue;
      key = std::make_shared<CFString>(g.label);
      switch (g.kind) {
      case 0:
        value = std::make_shared<CGIPEXIF>(raw, true);
        break;
      case 1:
        value = std::make_shared<CGIPIPTC>(raw, true);
        break;
      case 2:
        value = std::make_shared<CGIPTiff>(raw, true);
        break;
      case 3:
        value = std::make_shared<CGIPJFIF>(raw, true);
        break;
      default:
        value = std::make_shared<CGIPGPS>(raw, true);
        break;
      }
      return;
    }
    return; // another dictionary stays a dictionary
  }
  if (TextEquals(name, "Orientation")) {
    // A value that is not a number gives 0 and fails the range test, so it stays unchanged, as
    // does a code above 8.
    const int32_t code = IPA::Integer(raw);
    if (code >= 1 && code <= 8)
      value = std::string(kOrientationTexts[code - 1]);
    return;
  }
  value = CFType::CreateVariant(raw, true);
}
