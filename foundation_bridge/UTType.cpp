#include "foundation_bridge/UTType.h"

#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/corefoundation/UniformTypes.h"
#include "platform/framework/Exceptions.h"

namespace {

CFStringPtr textOrEmpty(CFStringRef copied) {
  return copied ? std::make_shared<CFString>(copied, false) : std::make_shared<CFString>("");
}

} // namespace

CFStringPtr UTType::Description() const {
  auto copy = PD_BIND("Carbon", UTTypeCopyDescription);
  return textOrEmpty(copy(static_cast<CFStringRef>(Handle())));
}

CFStringPtr UTType::PrefferedTagWithClass(const CFStringPtr& tagClass) const {
  auto copy = PD_BIND("Carbon", UTTypeCopyPreferredTagWithClass);
  if (!tagClass) throw NilObjectException();
  return textOrEmpty(copy(static_cast<CFStringRef>(Handle()), static_cast<CFStringRef>(tagClass->Handle())));
}

CFStringPtr UTType::Extension() const {
  return PrefferedTagWithClass(CoreFoundation::k("kUTTagClassFilenameExtension"));
}

CFStringPtr UTType::MacType() const { return PrefferedTagWithClass(CoreFoundation::k("kUTTagClassOSType")); }

UTTypePtr UTType::CreateWithFile(const FolderItemRef& item) {
  if (!item) throw NilObjectException();
  std::string name = item->Name(), tag;
  const char* tagClassName;
  if (size_t dot = name.rfind('.'); dot != std::string::npos) {
    tag = name.substr(dot + 1);
    tagClassName = "kUTTagClassFilenameExtension";
  } else if (!item->MacType().empty()) {
    tag = item->MacType();
    tagClassName = "kUTTagClassOSType";
  } else {
    return nullptr;
  }
  CFString tagString(tag);
  auto create = PD_BIND("Carbon", UTTypeCreatePreferredIdentifierForTag);
  CFStringPtr tagClass = CoreFoundation::k(tagClassName);
  CFStringPtr data = CoreFoundation::k("kUTTypeData");
  CFStringRef id = create(static_cast<CFStringRef>(tagClass->Handle()),
                          static_cast<CFStringRef>(tagString.Handle()), static_cast<CFStringRef>(data->Handle()));
  return id ? std::make_shared<UTType>(id, false) : nullptr;
}
