#include "foundation_bridge/Cocoa.h"

#include "platform/corefoundation/SystemLibraries.h"

namespace Cocoa {

void Initialize() { PD_BIND("Cocoa.framework", NSApplicationLoad)(); }

Class ClassRef(const std::string& name) {
  Class c = PD_BIND("Cocoa.framework", objc_getClass)(name.c_str());
  if (!c) throw CocoaUnregisteredClassException(name);
  return c;
}

SEL Selector(const std::string& name) {
  SEL s = PD_BIND("Cocoa.framework", sel_registerName)(name.c_str());
  if (!s) throw CocoaUnregisteredSelectorException(name);
  return s;
}

} // namespace Cocoa
