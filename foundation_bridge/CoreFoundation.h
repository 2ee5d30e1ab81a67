// Small system services: system constants by name, the range structure, the
// system version, user and computer names, the double-click time, a file's
// type identifier and kind, references as integers, the help book and the
// immediate end of the process.
#pragma once

#include <cstdint>
#include <string>

#include "foundation_bridge/CFString.h"
#include "platform/cocoa/NSImageMBS.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"

namespace CoreFoundation {

using ::CFRange;

// The address of named data of the system's umbrella bundle; nullptr when none.
const void* CConP(const std::string& name);
// A new wrapper of the named string constant, which it holds without a count
// of its own; raises RuntimeException "No such Const as "<name>" in
// com.apple.carbon" for an unknown name.
CFStringPtr k(const std::string& name);
// Both truncated to 32-bit integers.
CFRange CFRangeMake(float location, float length);

// The system version in binary-coded decimal (4192 is 10.6.0); 0 when unknown.
int32_t SystemVersion();
CFStringPtr CopyUserName(bool shortName);
CFStringPtr CopyMachineName();
// In ticks of 1/60 second.
int32_t DoubleClickTime();
bool YES();

// The item's type identifier; "" when it has none.
std::string UTType(const FolderItemRef& item);
// The item's kind: its type's description, else the Finder kind of its URL,
// else kKindUnknown.
std::string Kind(const FolderItemRef& item);
PD_LOCALIZED(kKindUnknown, "CoreFoundation.kKindUnknown", "Unknown");

// References as pointer-sized integers (a 64-bit system's references do not
// fit 32 bits); retain adds a count. 0 stays 0 and takes no count.
intptr_t HandleToInteger(CFTypeRef reference, bool retain);
CFTypeRef IntegerToHandle(intptr_t value, bool retain);

// The help book's name once AppleHelpRegister has found it; nil before.
CFStringPtr HelpBookName();
void AppleHelpRegister();
// False when the help viewer could not show the page (it is logged); the
// box of a page asked for before the book is registered counts as shown.
bool AppleHelpDisplayPage(const std::string& page, const std::string& anchor);

// Ends the process at once with exit status 173; nothing is saved.
[[noreturn]] void killApplication();

// The file's first image at its full pixel size, turned upright by its
// orientation (mirrored within its bounds, then turned about its centre),
// with the resolution the file states (72 when it states none);
// nil for a file that is no image or an alias that leads nowhere, with why in
// failure (plain words that end a sentence) when one is given. With
// pictureOnly false, and for an icon file (icns, ico) whatever it says, the
// drawn coverage becomes the picture's mask.
PictureRef OpenPictureUsingNSImage(const FolderItemRef& item, bool pictureOnly,
                                   std::string* failure = nullptr);
// A Cocoa image of the picture and its mask; a nil picture raises NilObjectException.
NSImageMBSRef NSImageFromPicture(const PictureRef& picture);

} // namespace CoreFoundation
