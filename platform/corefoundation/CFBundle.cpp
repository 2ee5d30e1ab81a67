#include "platform/corefoundation/CFBundle.h"

#include <QDir>
#include <QFileInfo>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNamedConstants.h"
#include "platform/corefoundation/CFPropertyList.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Localization.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/System.h"

namespace {

constexpr size_t kMaxInfoBytes = 4u * 1024 * 1024;

CFBundleObject* asBundle(CFBundleRef b) {
  return CFRuntimeCastMutable<CFBundleObject>(b, kCFRuntimeBundleTypeID);
}

// The information list at path; null when it is missing or no dictionary.
CFDictionaryRef readInfo(const std::string& path) {
  if (!QFileInfo::exists(QString::fromStdString(path))) return nullptr;
  std::string error;
  CFPropertyListRef plist = CFPropertyListCreateFromFile(path, 0, &error, kMaxInfoBytes);
  if (!plist) {
    System::DebugLog(error);
    return nullptr;
  }
  if (CFGetTypeID(plist) != CFDictionaryGetTypeID()) {
    System::DebugLog(path + " is not a dictionary");
    CFRelease(plist);
    return nullptr;
  }
  return static_cast<CFDictionaryRef>(plist);
}

CFBundleObject* makeImmortal(CFBundleObject* b) {
  b->makeImmortal();
  return b;
}

CFBundleObject* mainBundle() {
  static CFBundleObject* main = [] {
    std::string resources = SpecialFolder::Resources()->NativePath();
    CFDictionaryRef info = readInfo(resources + "/Info.plist");
    auto* b = CFRuntimeCreate<CFBundleObject>(SpecialFolder::InstallFolder()->NativePath(),
                                              resources, info, false);
    if (info) CFRelease(info);
    return makeImmortal(b);
  }();
  return main;
}

CFBundleObject* systemBundle(const char* identifier, const char* name) {
  auto* b = CFRuntimeCreate<CFBundleObject>(std::string("/System/Library/Frameworks/") + name +
                                                ".framework",
                                            "", nullptr, true, CFStringMakeConstantString(identifier));
  return makeImmortal(b);
}

CFBundleObject* carbonBundle() {
  static CFBundleObject* b = systemBundle("com.apple.Carbon", "Carbon");
  return b;
}

CFBundleObject* cocoaBundle() {
  static CFBundleObject* b = systemBundle("com.apple.Cocoa", "Cocoa");
  return b;
}

CFBundleObject* appKitBundle() {
  static CFBundleObject* b = systemBundle("com.apple.AppKit", "AppKit");
  return b;
}

CFURLRef folderURL(const std::string& path) {
  if (path.empty()) return nullptr;
  CFStringRef p = CFStringCreateWithUTF8String(path, true);
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, p, kCFURLPOSIXPathStyle, true);
  CFRelease(p);
  return url;
}

} // namespace

CFBundleObject::CFBundleObject(std::string folder, std::string resources, CFDictionaryRef info,
                               bool exportsConstants, CFStringRef identifier)
    : CFRuntimeObject(kCFRuntimeBundleTypeID), folder_(std::move(folder)),
      resources_(std::move(resources)), info_(static_cast<CFDictionaryRef>(CFRetain(info))),
      identifier_(identifier), exportsConstants_(exportsConstants) {
  if (!identifier_ && info_) {
    CFTypeRef id = CFDictionaryGetValue(info_, CFSTR("CFBundleIdentifier"));
    if (CFGetTypeID(id) == CFStringGetTypeID()) identifier_ = static_cast<CFStringRef>(id);
  }
  if (identifier_) CFRetain(identifier_);
}

CFBundleObject::~CFBundleObject() {
  if (info_) CFRelease(info_);
  if (identifier_) CFRelease(identifier_);
}

CFTypeID CFBundleGetTypeID() { return kCFRuntimeBundleTypeID; }

CFBundleRef CFBundleGetMainBundle() { return mainBundle(); }

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
  if (!bundleID) return nullptr;
  for (CFBundleObject* b : {carbonBundle(), cocoaBundle(), appKitBundle(), mainBundle()})
    if (b->identifier() && CFEqual(b->identifier(), bundleID)) return b;
  return nullptr;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
  std::string path = CFURLGetPOSIXPath(bundleURL);
  if (path.empty()) return nullptr;
  QString clean = QDir::cleanPath(QString::fromStdString(path));
  if (clean == QDir::cleanPath(QString::fromStdString(mainBundle()->folder())))
    return static_cast<CFBundleRef>(const_cast<void*>(CFRetain(mainBundle())));
  if (!QFileInfo(clean).isDir()) return nullptr;
  std::string folder = clean.toStdString();
  const std::pair<const char*, const char*> layouts[] = {
      {"/Contents/Info.plist", "/Contents/Resources"}, {"/Resources/Info.plist", "/Resources"}};
  for (const auto& [infoName, resources] : layouts) {
    CFDictionaryRef info = readInfo(folder + infoName);
    if (!info) continue;
    auto* b = CFRuntimeCreate<CFBundleObject>(folder, folder + resources, info, false);
    CFRelease(info);
    return b;
  }
  return nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
  CFBundleObject* b = asBundle(bundle);
  return b ? b->identifier() : nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) {
  CFBundleObject* b = asBundle(bundle);
  return b ? b->info() : nullptr;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
  CFBundleObject* b = asBundle(bundle);
  return b && b->info() && key ? CFDictionaryGetValue(b->info(), key) : nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
  CFBundleObject* b = asBundle(bundle);
  return b ? folderURL(b->folder()) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
  CFBundleObject* b = asBundle(bundle);
  return b ? folderURL(b->resources()) : nullptr;
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value,
                                        CFStringRef tableName) {
  if (!asBundle(bundle) || !key) return nullptr;
  std::string k = CFStringGetUTF8String(key);
  std::string fallback = CFStringGetLength(value) ? CFStringGetUTF8String(value) : k;
  std::string table = tableName ? CFStringGetUTF8String(tableName) : "Localizable";
  return CFStringCreateWithUTF8String(Localization::Text(table + "." + k, fallback), true);
}

void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName) {
  CFBundleObject* b = asBundle(bundle);
  if (!b || !b->exportsConstants() || !symbolName) return nullptr;
  return const_cast<void*>(CFNamedConstantAddress(CFStringGetUTF8String(symbolName).c_str()));
}
