#include "platform/cocoa/ObjCRuntime.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/corefoundation/SystemLibraries.h"

struct objc_class {
  std::string name;
};
struct objc_selector {
  std::string name;
};

namespace {

struct Runtime {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<objc_class>> classes;
  std::map<std::string, std::unique_ptr<objc_selector>> selectors;
};

Runtime& runtime() {
  static Runtime r;
  return r;
}

// The classes the program's layers look up by name, present from the start as
// on a system with the application kit loaded. A class the program makes for
// itself at run time is not among them.
constexpr const char* kSystemClasses[] = {
    "NSAutoreleasePool", "NSColor", "NSColorPanel", "NSNotificationCenter", "NSObject", "NSURL",
};

struct CocoaLibrary {
  CocoaLibrary() {
    for (const char* name : kSystemClasses)
      ObjCRuntimeRegisterClass(name);
    SystemLibraries::Register("Cocoa.framework", "objc_getClass", &objc_getClass);
    SystemLibraries::Register("Cocoa.framework", "sel_registerName", &sel_registerName);
    SystemLibraries::Register("Cocoa.framework", "sel_getName", &sel_getName);
    SystemLibraries::Register("Cocoa.framework", "class_getName", &class_getName);
    SystemLibraries::Register("Cocoa.framework", "NSApplicationLoad", &NSApplicationLoad);
  }
};

const CocoaLibrary registered;

} // namespace

Class objc_getClass(const char* name) {
  if (!name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : it->second.get();
}

SEL sel_registerName(const char* name) {
  if (!name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard<std::mutex> g(r.lock);
  auto& slot = r.selectors[name];
  if (!slot)
    slot = std::make_unique<objc_selector>(objc_selector{name});
  return slot.get();
}

const char* sel_getName(SEL selector) {
  return selector ? selector->name.c_str() : nullptr;
}

bool NSApplicationLoad() {
  return true;
}

Class ObjCRuntimeRegisterClass(const char* name) {
  if (!name || !*name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard<std::mutex> g(r.lock);
  auto& slot = r.classes[name];
  if (!slot)
    slot = std::make_unique<objc_class>(objc_class{name});
  return slot.get();
}

const char* class_getName(Class cls) {
  return cls ? cls->name.c_str() : nullptr;
}
