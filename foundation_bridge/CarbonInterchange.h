// Moves values between the program's own types and bare system references.
// Functions named after a system type return a new reference the caller
// owns (give it up with Release); the RB... readers take a release flag that
// gives up the caller's count after reading. References are pointer-sized.
#pragma once

#include <functional>
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Date.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Picture.h"
#include "platform/framework/Variant.h"

namespace CarbonInterchange {

void Retain(CFTypeRef reference);
// Gives up one count when the variable holds a reference; it is 0 afterwards.
void Release(CFTypeRef& reference);
// The address of named data of the system's umbrella bundle; nullptr when none.
const void* carbonConst(const std::string& name);

// Every caller passes 4; the dictionary takes any number of pairs.
CFMutableDictionaryRef NewCFMutableDictionary(int32_t capacity);
// CFDictionarySetValue(dictionary, key) = value stores the value converted by
// CFObject; a value without a system form leaves the dictionary as it was.
class CFDictionarySetValueAssignment {
public:
  CFDictionarySetValueAssignment(CFMutableDictionaryRef dictionary, std::string key)
      : dictionary_(dictionary), key_(std::move(key)) {}
  void operator=(const Variant& value) const;

private:
  CFMutableDictionaryRef dictionary_;
  std::string key_;
};
CFDictionarySetValueAssignment CFDictionarySetValue(CFMutableDictionaryRef dictionary,
                                                    const std::string& key);

// Int32, Int64 (as a 4-byte long), Single and Double; 0 for any other kind.
::CFNumberRef CFNumberRef(const Variant& value);
// The shared constant (its count is never changed).
::CFBooleanRef CFBoolean(bool value);
// The text as UTF-8.
::CFStringRef CFString(const std::string& text);
// Converted with the offset from GMT in force at the date. A nil date cannot
// be passed here: Date is a value.
::CFDateRef CFDate(const Date& date);
// Keys become strings; values that cannot be converted are left out. A nil
// dictionary raises NilObjectException.
::CFDictionaryRef CFDictionary(const DictionaryRef& dictionary);
// Boolean, text, colour (as its text), date, Dictionary, any number; 0 otherwise.
CFTypeRef CFObject(const Variant& value);
::CFURLRef CFURL(const std::string& path, int32_t pathStyle, bool isDirectory);
// The item's POSIX path (the path style of this system); nil raises NilObjectException.
::CFURLRef CFURL(const FolderItemRef& item);
// A new system image copied from the picture (the HDR helper library's
// PictureToCGImage); 0 when none can be made. The flag has no effect.
::CGImageRef CGImageRef(const PictureRef& picture, bool unused);
// 2001-01-01 00:00:00 local time.
Date referenceDate();

// Gives the drag the picture to show under the pointer, centred on it,
// through the maker the graphics layer installs at start-up; without a
// maker, or for a picture no system image can be made of, the drag keeps
// its own look.
void DragImage(const DragItemRef& item, const PictureRef& picture);
using DragImageMaker = std::function<void(const DragItemRef& item, const PictureRef& picture)>;
// Nil removes the maker.
void SetDragImageMaker(DragImageMaker maker);

std::string RBString(CFTypeRef reference, bool release);
// 0, and no release, for 0, a value that is no number or one that cannot be read.
double RBNumber(CFTypeRef reference, bool release);
bool RBBoolean(CFTypeRef reference, bool release);
// Nil (an empty optional) for 0; with release the variable becomes 0.
std::optional<Date> RBDate(CFTypeRef& reference, bool release);
DictionaryRef RBDictionary(CFTypeRef reference, bool release);
// A Double, String, Boolean, Collection, Dictionary or Date; for any other
// kind the reference itself as an integer (not released).
Variant RBObject(CFTypeRef reference, bool release);
Variant CFArrayGetValue(CFArrayRef array, int32_t index, bool asInteger, bool release);
int32_t CFArrayCount(CFArrayRef array);

} // namespace CarbonInterchange
