// Bundles: a folder with an information list. The main bundle is the
// program's install folder, its information list the Info.plist of the
// resources folder. "com.apple.Carbon" and "com.apple.Cocoa" stand for the
// system's umbrella frameworks: their data symbols are the named constants
// (CFNamedConstants.h). Other bundles are folders holding
// Contents/Info.plist or Resources/Info.plist.
#pragma once

#include <string>

#include "platform/corefoundation/CFURL.h"

class CFBundleObject final : public CFRuntimeObject {
public:
  // info is retained (null for none); the identifier is read from it unless given.
  CFBundleObject(std::string folder, std::string resources, CFDictionaryRef info,
                 bool exportsConstants, CFStringRef identifier = nullptr);
  ~CFBundleObject() override;
  const std::string& folder() const { return folder_; }
  const std::string& resources() const { return resources_; }
  CFDictionaryRef info() const { return info_; }
  CFStringRef identifier() const { return identifier_; }
  bool exportsConstants() const { return exportsConstants_; }
  std::string description() const override { return "<CFBundle " + folder_ + ">"; }

private:
  std::string folder_, resources_;
  CFDictionaryRef info_;
  CFStringRef identifier_;
  bool exportsConstants_;
};

CFTypeID CFBundleGetTypeID();
// Borrowed; the same bundle on every call.
CFBundleRef CFBundleGetMainBundle();
// Borrowed; the main bundle or a system framework; null for any other identifier.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// New bundle owned by the caller; null when the folder is no bundle.
CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL);
// Borrowed; null when the bundle has none.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
// The translation registered with the framework's localisation under
// "<table>.<key>", else value (else key when value is empty); a new string.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName);
// The address of a named data symbol; null when the bundle exports none of that name.
void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName);
