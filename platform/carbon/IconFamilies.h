// Icon Services' icons of files and of type information, and icon families:
// the in-memory icns form of an icon, here PNG entries of the icon drawn at
// each family size. Icons come from the desktop's icon theme through the
// MIME database. With the Memory Manager handles that carry the families
// and the file-manager references and catalog information that name files.
#pragma once

#include <string>

#include "platform/carbon/IconServices.h"
#include "platform/corefoundation/CFString.h"

typedef long Size;
typedef char** Handle;
typedef Handle IconFamilyHandle;
typedef UInt32 IconSelectorValue;
typedef UInt32 IconServicesUsageFlags;
typedef UInt32 FSCatalogInfoBitmap;
typedef UInt32 UniCharCount;
typedef SInt16 OSErr;
enum : IconSelectorValue { kSelectorAllAvailableData = 0xFFFFFFFF };
enum : OSErr { noErr = 0, paramErr = -50, fnfErr = -43, memFullErr = -108 };
enum : UInt16 { kFSNodeIsDirectoryMask = 0x0010 };

// A new handle of size zeroed bytes; null when it cannot be had.
Handle NewHandle(Size size);
void DisposeHandle(Handle h);
Size GetHandleSize(Handle h);

// A file by path, as the file manager names it.
struct FSRef {
  std::string path;
};
struct FSCatalogInfo {
  UInt16 nodeFlags = 0;
};
struct HFSUniStr255 {
  UInt16 length = 0;
  UniChar unicode[255] = {};
};

// fnfErr when nothing is at the path.
OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory);
// The node flags and the name (up to 255 UTF-16 units) of the item.
OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, void* fsSpec, FSRef* parentRef);

// The icon the file manager shows for the item: a folder's, a volume's, or
// that of the file's MIME type; one count for the caller.
OSStatus GetIconRefFromFileInfo(const FSRef* ref, UniCharCount nameLength, const UniChar* name,
                                FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                                IconServicesUsageFlags usageFlags, IconRef* iconRef,
                                SInt16* outLabel);
// The icon of a MIME type or, without one, of an extension; creator and
// type codes go to GetIconRef when there is neither.
OSStatus GetIconRefFromTypeInfo(OSType creator, OSType iconType, CFStringRef extension,
                                CFStringRef mimeType, IconServicesUsageFlags usageFlags,
                                IconRef* iconRef);
Boolean IsValidIconRef(IconRef iconRef);
// A new handle holding the icon as icns bytes, one PNG entry for every
// family size the icon has a picture of; the caller disposes of it.
OSStatus IconRefToIconFamily(IconRef iconRef, IconSelectorValue whichIcons,
                             IconFamilyHandle* iconFamily);
