#include "platform/corefoundation/Metadata.h"

#include <QFileInfo>
#include <sys/xattr.h>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/UniformTypes.h"

namespace {

// Comments and URLs longer than this are not metadata anyone wrote by hand.
constexpr size_t kMaxAttributeBytes = 64 * 1024;

const MDItemObject* asItem(MDItemRef i) {
  return CFRuntimeCast<MDItemObject>(i, kCFRuntimeMDItemTypeID);
}

// The attribute as a string; null when absent, too long or not UTF-8.
CFStringRef readXattr(const std::string& path, const char* name) {
  ssize_t n = getxattr(path.c_str(), name, nullptr, 0);
  if (n <= 0 || static_cast<size_t>(n) > kMaxAttributeBytes) return nullptr;
  std::vector<char> buf(static_cast<size_t>(n));
  n = getxattr(path.c_str(), name, buf.data(), buf.size());
  if (n <= 0) return nullptr;
  std::string_view text(buf.data(), static_cast<size_t>(n));
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text.empty() ? nullptr : CFStringCreateWithUTF8String(text);
}

CFArrayRef whereFroms(const std::string& path) {
  CFMutableArrayRef list = nullptr;
  for (const char* name : {"user.xdg.origin.url", "user.xdg.referrer.url"}) {
    CFStringRef s = readXattr(path, name);
    if (!s) {
      if (!list) return nullptr;
      continue;
    }
    if (!list) list = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFArrayAppendValue(list, s);
    CFRelease(s);
  }
  return list;
}

const char* const kAttributeNames[] = {
    "kMDItemWhereFroms", "kMDItemFinderComment", "kMDItemDisplayName", "kMDItemFSName",
    "kMDItemPath",       "kMDItemKind",          "kMDItemContentType", "kMDItemFSSize",
    "kMDItemContentModificationDate"};

} // namespace

CFTypeID MDItemGetTypeID() { return kCFRuntimeMDItemTypeID; }

MDItemRef MDItemCreate(CFAllocatorRef, CFStringRef path) {
  std::string p = CFStringGetUTF8String(path);
  if (p.empty() || !QFileInfo::exists(QString::fromStdString(p))) return nullptr;
  return CFRuntimeCreate<MDItemObject>(p);
}

MDItemRef MDItemCreateWithURL(CFAllocatorRef allocator, CFURLRef url) {
  CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
  if (!path) return nullptr;
  MDItemRef item = MDItemCreate(allocator, path);
  CFRelease(path);
  return item;
}

CFTypeRef MDItemCopyAttribute(MDItemRef item, CFStringRef name) {
  const MDItemObject* i = asItem(item);
  if (!i || !name) return nullptr;
  std::string n = CFStringGetUTF8String(name);
  const std::string& path = i->path();
  QFileInfo info(QString::fromStdString(path));
  if (n == "kMDItemWhereFroms") return whereFroms(path);
  if (n == "kMDItemFinderComment") return readXattr(path, "user.xdg.comment");
  if (n == "kMDItemDisplayName" || n == "kMDItemFSName")
    return CFStringCreateWithUTF8String(info.fileName().toStdString(), true);
  if (n == "kMDItemPath") return CFStringCreateWithUTF8String(path, true);
  if (n == "kMDItemKind" || n == "kMDItemContentType") {
    CFStringRef out = nullptr;
    if (n == "kMDItemKind") {
      CFStringRef p = CFStringCreateWithUTF8String(path, true);
      CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, p, kCFURLPOSIXPathStyle, info.isDir());
      CFRelease(p);
      LSCopyKindStringForURL(url, &out);
      if (url) CFRelease(url);
    } else {
      CFStringRef ext = CFStringCreateWithUTF8String(info.suffix().toStdString(), true);
      out = UTTypeCreatePreferredIdentifierForTag(
          CFSTR("public.filename-extension"), ext,
          info.isDir() ? CFSTR("public.directory") : CFSTR("public.data"));
      CFRelease(ext);
    }
    return out;
  }
  if (n == "kMDItemFSSize") {
    int64_t size = info.size();
    return CFNumberCreate(nullptr, kCFNumberSInt64Type, &size);
  }
  if (n == "kMDItemContentModificationDate")
    return CFDateCreate(nullptr, info.lastModified().toMSecsSinceEpoch() / 1000.0 -
                                     kCFAbsoluteTimeIntervalSince1970);
  return nullptr;
}

CFArrayRef MDItemCopyAttributeNames(MDItemRef item) {
  CFMutableArrayRef names = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  if (!asItem(item)) return names;
  for (const char* n : kAttributeNames) {
    CFStringRef name = CFStringMakeConstantString(n);
    if (CFTypeRef v = MDItemCopyAttribute(item, name)) {
      CFArrayAppendValue(names, name);
      CFRelease(v);
    }
  }
  return names;
}
