#include "foundation_bridge/CoreFoundation.h"

#include <mutex>
#include <unistd.h>

#include "foundation_bridge/CFBundle.h"
#include "foundation_bridge/CFURL.h"
#include "foundation_bridge/UTType.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace CoreFoundation {

namespace {

std::mutex helpLock;
CFStringPtr& helpBook() {
  static CFStringPtr name;
  return name;
}

// The named datum of the Carbon umbrella bundle, or nullptr.
const void* carbonDatum(const std::string& name) {
  CFString identifier("com.apple.Carbon");
  CFString symbol(name);
  CFBundleRef carbon = CFBundleGetBundleWithIdentifier(static_cast<CFStringRef>(identifier.Handle()));
  if (!carbon || !symbol.Handle()) return nullptr;
  return CFBundleGetDataPointerForName(carbon, static_cast<CFStringRef>(symbol.Handle()));
}

} // namespace

const void* CConP(const std::string& name) { return carbonDatum(name); }

CFStringPtr k(const std::string& name) {
  const void* datum = carbonDatum(name);
  if (!datum) throw RuntimeException("No such Const as \"" + name + "\" in com.apple.carbon");
  return std::make_shared<CFString>(*static_cast<const CFTypeRef*>(datum), false);
}

CFRange CFRangeMake(float location, float length) {
  return ::CFRangeMake(SafeInt(location), SafeInt(length));
}

int32_t SystemVersion() {
  SInt32 version = 0;
  return Gestalt(0x73797376, &version) == noErr ? version : 0; // 'sysv'
}

CFStringPtr CopyUserName(bool shortName) { return std::make_shared<CFString>(CSCopyUserName(shortName), false); }

CFStringPtr CopyMachineName() { return CFString::Create(CSCopyMachineName(), false); }

int32_t DoubleClickTime() { return static_cast<int32_t>(GetDblTime()); }

bool YES() { return true; }

std::string UTType(const FolderItemRef& item) {
  auto type = ::UTType::CreateWithFile(item);
  return type ? type->StringValue() : "";
}

std::string Kind(const FolderItemRef& item) {
  if (!item) return kKindUnknown();
  auto type = ::UTType::CreateWithFile(item);
  if (!type) return kKindUnknown();
  if (CFStringPtr description = type->Description(); description) {
    std::string text = description->StringValue();
    if (!text.empty()) return text;
  }
  if (CFURLPtr url = CFURL::CreateWithFolderitem(item))
    if (CFStringPtr kind = url->Kind()) return kind->StringValue();
  return kKindUnknown();
}

intptr_t HandleToInteger(CFTypeRef reference, bool retain) {
  if (!reference) return 0;
  if (retain) CFRetain(reference);
  return reinterpret_cast<intptr_t>(reference);
}

CFTypeRef IntegerToHandle(intptr_t value, bool retain) {
  auto reference = reinterpret_cast<CFTypeRef>(value);
  if (retain && reference) CFRetain(reference);
  return reference;
}

CFStringPtr HelpBookName() {
  std::lock_guard<std::mutex> g(helpLock);
  return helpBook();
}

void AppleHelpRegister() {
  CFBundlePtr main = CFBundle::MainBundle();
  CFStringPtr name = main->helpBookName();
  {
    std::lock_guard<std::mutex> g(helpLock);
    helpBook() = name;
  }
  if (!name) return;
  CFURLPtr url = main->URL();
  if (!url || !url->Handle()) throw NilObjectException();
  OSStatus status = AHRegisterHelpBookWithURL(static_cast<CFURLRef>(url->Handle()));
  if (status != 0) System::DebugLog("Unable to Register Help Book; Error: " + std::to_string(status));
}

void AppleHelpDisplayPage(const std::string& page, const std::string& anchor) {
  CFStringPtr pageString = page.empty() ? nullptr : std::make_shared<CFString>(page);
  CFStringPtr anchorString = anchor.empty() ? nullptr : std::make_shared<CFString>(anchor);
  CFStringPtr book = HelpBookName();
  if (book && pageString) {
    OSStatus status = AHGotoPage(static_cast<CFStringRef>(book->Handle()),
                                 static_cast<CFStringRef>(pageString->Handle()),
                                 anchorString ? static_cast<CFStringRef>(anchorString->Handle()) : nullptr);
    if (status != 0)
      System::DebugLog("Unable to display the help page \"" + page + "\"; Error: " + std::to_string(status));
    return;
  }
  MsgBox("Unable to Display the help Page:\"" + page + "\" Anchor:\"" + anchor + "\"");
}

void killApplication() { _exit(173); }

} // namespace CoreFoundation
