#include "foundation_bridge/CFURL.h"

#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/corefoundation/UniformTypes.h"

CFStringPtr CFURL::Kind() const {
  CFStringRef kind = nullptr;
  if (LSCopyKindStringForURL(static_cast<CFURLRef>(Handle()), &kind) != 0) return nullptr;
  return CFString::Create(kind, false);
}

bool CFURL::Reachable() const {
  if (!SystemLibraries::IsFunctionAvailable("CFURLResourceIsReachable", "Carbon")) return false;
  return PD_BIND("Carbon", CFURLResourceIsReachable)(static_cast<CFURLRef>(Handle()), nullptr) & 1;
}

CFStringPtr CFURL::GetString() const {
  return std::make_shared<CFString>(CFURLGetString(static_cast<CFURLRef>(Handle())), true);
}

FolderItemRef CFURL::FolderitemValue() const {
  // Files here are referred to by path; what a file-system reference gives
  // elsewhere (the item, or nothing when it does not exist) comes from the path.
  std::string path = POSIXPath();
  if (path.empty()) return nullptr;
  auto item = FolderItem::FromPath(path);
  return item && item->Exists() ? item : nullptr;
}

std::string CFURL::POSIXPath() const {
  CFString path(CFURLCopyFileSystemPath(static_cast<CFURLRef>(Handle()), kCFURLPOSIXPathStyle), false);
  return path.StringValue();
}

int32_t CFURL::CFURLGetTypeID() { return static_cast<int32_t>(::CFURLGetTypeID()); }

std::string CFURL::ConvertToString(CFTypeRef reference, bool retain) {
  if (!reference) return "";
  return CFURL(reference, retain).GetString()->StringValue();
}

CFURLPtr CFURL::CreateWithFolderitem(const FolderItemRef& item) {
  if (!item) return nullptr;
  CFString text(item->URLPath());
  CFURLRef url = CFURLCreateWithString(nullptr, static_cast<CFStringRef>(text.Handle()), nullptr);
  return url ? std::make_shared<CFURL>(url, false) : nullptr;
}

CFURLPtr CFURL::CreateWithPath(const std::string& path, int32_t pathStyle, bool isDirectory) {
  CFString text(path);
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, static_cast<CFStringRef>(text.Handle()),
                                               pathStyle, isDirectory);
  return url ? std::make_shared<CFURL>(url, false) : nullptr;
}
