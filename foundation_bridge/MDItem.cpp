#include "foundation_bridge/MDItem.h"

#include "foundation_bridge/CFURL.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/Metadata.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

CFTypeRef MDItem::CopyAttribute(const CFStringPtr& name) const {
  auto copy = PD_BIND("Carbon", MDItemCopyAttribute);
  if (!name) throw NilObjectException();
  return copy(static_cast<MDItemRef>(Handle()), static_cast<CFStringRef>(name->Handle()));
}

CFArrayPtr MDItem::AttributeNames() const {
  auto copy = PD_BIND("Carbon", MDItemCopyAttributeNames);
  return std::make_shared<CFArray>(copy(static_cast<MDItemRef>(Handle())), false);
}

std::string MDItem::From() const {
  CollectionRef list = CFArray::ConvertToCollection(CopyAttribute(CoreFoundation::k("kMDItemWhereFroms")), false);
  if (!list || !list->Count()) return "";
  return list->Item(1).StringValue();
}

std::string MDItem::Comment() const {
  CFTypeRef comment = CopyAttribute(CoreFoundation::k("kMDItemFinderComment"));
  return comment ? CFString(comment, false).StringValue() : "";
}

MDItemPtr MDItem::CreateWithFile(const FolderItemRef& item) {
  MDItemRef made = nullptr;
  if (SystemLibraries::IsFunctionAvailable("MDItemCreateWithURL", "Carbon")) {
    auto create = PD_BIND("Carbon", MDItemCreateWithURL);
    CFURLPtr url = CFURL::CreateWithFolderitem(item);
    if (!url) throw NilObjectException();
    made = create(nullptr, static_cast<CFURLRef>(url->Handle()));
  } else {
    if (!item) throw NilObjectException();
    // The item's POSIX path, through its URL as the file helpers make it.
    CFURLPtr url = CFURL::CreateWithFolderitem(item);
    if (!url) throw NilObjectException();
    CFString path(url->POSIXPath());
    made = PD_BIND("Carbon", MDItemCreate)(nullptr, static_cast<CFStringRef>(path.Handle()));
  }
  return made ? std::make_shared<MDItem>(made, false) : nullptr;
}

int32_t MDItem::MDItemGetTypeID() { return static_cast<int32_t>(PD_BIND("Carbon", MDItemGetTypeID)()); }
