#include "foundation_bridge/CFBundle.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/framework/Exceptions.h"

namespace {

CFBundleRef bundle(CFTypeRef h) { return static_cast<CFBundleRef>(const_cast<void*>(h)); }

CFBundlePtr made(CFBundleRef b) { return b ? std::make_shared<CFBundle>(b, false) : nullptr; }

} // namespace

CFStringPtr CFBundle::Identifier() const {
  return CFString::Create(CFBundleGetIdentifier(bundle(Handle())), true);
}

CFTypeRef CFBundle::GetValue(const CFStringPtr& key) const {
  if (!key) throw NilObjectException();
  return CFBundleGetValueForInfoDictionaryKey(bundle(Handle()), static_cast<CFStringRef>(key->Handle()));
}

CFTypeRef CFBundle::infoText(const char* key) const {
  CFTypeRef v = GetValue(std::make_shared<CFString>(key));
  return CFGetTypeID(v) == static_cast<CFTypeID>(CFString::CFStringGetTypeID()) ? v : nullptr;
}

CFURLPtr CFBundle::URL() const {
  return std::make_shared<CFURL>(CFBundleCopyBundleURL(bundle(Handle())), false);
}

CFStringPtr CFBundle::helpBookName() const { return CFString::Create(infoText("CFBundleHelpBookName"), true); }
CFStringPtr CFBundle::Version() const { return CFString::Create(infoText("CFBundleVersion"), true); }
CFStringPtr CFBundle::Name() const { return CFString::Create(infoText("CFBundleName"), true); }
CFStringPtr CFBundle::copyright() const {
  return CFString::Create(infoText("NSHumanReadableCopyright"), true);
}
std::string CFBundle::shortVersionString() const {
  return CFString::ConvertToString(infoText("CFBundleShortVersionString"), true);
}
std::string CFBundle::executableName() const {
  return CFString::ConvertToString(infoText("CFBundleExecutable"), true);
}

CFStringPtr CFBundle::LocalizedString(const CFStringPtr& key, const CFStringPtr& value,
                                      const CFStringPtr& tableName) const {
  for (const CFStringPtr* s : {&key, &value, &tableName})
    if (!*s || !(*s)->Handle()) throw NilObjectException();
  return CFString::Create(
      CFBundleCopyLocalizedString(bundle(Handle()), static_cast<CFStringRef>(key->Handle()),
                                  static_cast<CFStringRef>(value->Handle()),
                                  static_cast<CFStringRef>(tableName->Handle())),
      false);
}

const void* CFBundle::GetDataPointerForName(const CFStringPtr& name) const {
  if (!name) throw NilObjectException();
  void* symbol = CFBundleGetDataPointerForName(bundle(Handle()), static_cast<CFStringRef>(name->Handle()));
  return symbol ? *static_cast<const void* const*>(symbol) : nullptr;
}

CFBundlePtr CFBundle::MainBundle() { return std::make_shared<CFBundle>(CFBundleGetMainBundle(), true); }

int32_t CFBundle::CFBundleGetTypeID() { return static_cast<int32_t>(::CFBundleGetTypeID()); }

CFBundlePtr CFBundle::GetBundleWithIdentifier(const CFStringPtr& identifier) {
  if (!identifier) throw NilObjectException();
  CFBundleRef b = CFBundleGetBundleWithIdentifier(static_cast<CFStringRef>(identifier->Handle()));
  return b ? std::make_shared<CFBundle>(b, true) : nullptr;
}

CFBundlePtr CFBundle::CarbonBundle() { return GetBundleWithIdentifier(CarbonIdentifier()); }

CFStringPtr CFBundle::CarbonIdentifier() {
  static const CFStringPtr mCarbonID = std::make_shared<CFString>("com.apple.Carbon");
  return mCarbonID;
}

CFBundlePtr CFBundle::CreateWithFolderitem(const FolderItemRef& item) {
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  if (!url) throw NilObjectException();
  return CreateWithURL(url);
}

CFStringPtr CFBundle::CocoaIdentifier() { return std::make_shared<CFString>("com.apple.Cocoa"); }

CFBundlePtr CFBundle::CocoaBundle() { return GetBundleWithIdentifier(CocoaIdentifier()); }

CFBundlePtr CFBundle::CreateWithURL(const CFURLPtr& url) {
  if (!url) throw NilObjectException();
  return made(CFBundleCreate(nullptr, static_cast<CFURLRef>(url->Handle())));
}
