/*
 * Keeps classes and selectors in tables by name, and delivers a message by searching the
 * receiver's class and then its superclasses for a C++ function. Selectors are interned, so equal
 * names give equal pointers and the method tables can use the pointer as key. Objects are counted
 * by retain and release, while autoreleased ones wait in a pool that a timer on the event loop
 * empties. The tables are never freed, so class and selector pointers stay valid for the whole
 * run.
 */
#include "platform/cocoa/ObjCRuntime.h"

#include <QCoreApplication>
#include <QTimer>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"

// A class is itself an object, one whose isa stays null; that is how a message tells a class from
// an instance.
struct objc_class : objc_object {
  std::string name;
  Class superclass = nullptr;
  // A class from objc_allocateClassPair cannot be looked up by name until objc_registerClassPair
  // sets this.
  bool registered = false;
  bool hidden = false;
  std::map<SEL, IMP> instanceMethods;
  std::map<SEL, IMP> classMethods;
  // Creates the C++ object behind an instance; a class without one uses that of its nearest
  // superclass.
  id (*make)() = nullptr;
};
struct objc_selector {
  std::string name;
};

namespace {

struct Runtime {
  // Recursive because calls nest: objc_getClass holds it while rootClass registers selectors,
  // which locks again.
  std::recursive_mutex lock;
  std::map<std::string, std::unique_ptr<objc_class>> classes;
  std::map<std::string, std::unique_ptr<objc_selector>> selectors;
  std::vector<id> pool;
  bool drainScheduled = false;
};

// Kept for the whole run: objects may be released while statics are torn down.
Runtime& runtime() {
  static Runtime* r = new Runtime;
  return *r;
}

// Carries an integer in the pointer value; the caller casts it back.
id fromInt(long v) {
  return reinterpret_cast<id>(static_cast<intptr_t>(v));
}

id makePlain() {
  return new objc_object;
}

// The nearest class wins, so a subclass overrides its parents. A class with its own "init" uses
// that, and still finds "retain" in NSObject.
IMP find(Class cls, SEL op, bool classMethod) {
  for (Class c = cls; c; c = c->superclass) {
    auto& table = classMethod ? c->classMethods : c->instanceMethods;
    auto it = table.find(op);
    if (it != table.end())
      return it->second;
  }
  return nullptr;
}

// NSObject's methods.
id nsAlloc(id self, SEL, va_list) {
  Class cls = static_cast<Class>(self);
  id (*make)() = nullptr;
  for (Class c = cls; c && !make; c = c->superclass)
    make = c->make;
  id object = (make ? make : makePlain)();
  // The class that got the message, even when the allocator came from a superclass.
  object->isa = cls;
  object->retainCount = 1;
  return object;
}
id nsInit(id self, SEL, va_list) {
  return self;
}
id nsRetain(id self, SEL, va_list) {
  ++self->retainCount;
  return self;
}
id nsRelease(id self, SEL, va_list) {
  // A count of 1 drops to 0 and the object is deleted; a count of 2 only drops to 1. The isa test
  // keeps classes from being deleted.
  if (self->isa && --self->retainCount <= 0)
    delete self;
  return nullptr;
}
id nsAutorelease(id self, SEL, va_list) {
  return ObjCAutorelease(self);
}
id nsRetainCount(id self, SEL, va_list) {
  return fromInt(self->retainCount);
}

// Fills its table slot directly, since ObjCRuntimeRegisterClass calls this function and would
// re-enter the static's initialization.
Class rootClass() {
  static Class root = [] {
    Runtime& r = runtime();
    auto& slot = r.classes["NSObject"];
    slot = std::make_unique<objc_class>();
    Class c = slot.get();
    c->name = "NSObject";
    c->registered = true;
    c->classMethods[sel_registerName("alloc")] = &nsAlloc;
    c->instanceMethods[sel_registerName("init")] = &nsInit;
    c->instanceMethods[sel_registerName("retain")] = &nsRetain;
    c->instanceMethods[sel_registerName("release")] = &nsRelease;
    c->instanceMethods[sel_registerName("autorelease")] = &nsAutorelease;
    c->instanceMethods[sel_registerName("retainCount")] = &nsRetainCount;
    return c;
  }();
  return root;
}

struct CocoaLibrary {
  CocoaLibrary() {
    rootClass();
    SystemLibraries::Register("Cocoa.framework", "objc_getClass", &objc_getClass);
    SystemLibraries::Register("Cocoa.framework", "objc_lookUpClass", &objc_lookUpClass);
    SystemLibraries::Register("Cocoa.framework", "sel_registerName", &sel_registerName);
    SystemLibraries::Register("Cocoa.framework", "sel_getName", &sel_getName);
    SystemLibraries::Register("Cocoa.framework", "class_getName", &class_getName);
    SystemLibraries::Register("Cocoa.framework", "NSApplicationLoad", &NSApplicationLoad);
    SystemLibraries::Register("Cocoa.framework", "objc_msgSend", &objc_msgSend);
    SystemLibraries::Register("Cocoa.framework", "objc_allocateClassPair", &objc_allocateClassPair);
    SystemLibraries::Register("Cocoa.framework", "objc_registerClassPair", &objc_registerClassPair);
    SystemLibraries::Register("Cocoa.framework", "class_addMethod", &class_addMethod);
  }
};

// Other source files may register classes before this is constructed; the statics inside runtime()
// and rootClass() make either order work.
const CocoaLibrary registered;

} // namespace

Class objc_getClass(const char* name) {
  if (!name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard g(r.lock);
  // Makes sure NSObject is in the table even when a lookup is the first call.
  rootClass();
  auto it = r.classes.find(name);
  if (it == r.classes.end() || !it->second->registered || it->second->hidden)
    return nullptr;
  return it->second.get();
}

Class objc_lookUpClass(const char* name) {
  return objc_getClass(name);
}

SEL sel_registerName(const char* name) {
  if (!name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard g(r.lock);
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

id objc_msgSend(id self, SEL op, ...) {
  // A nil receiver or selector is answered with nil, but an unknown selector throws, with a text
  // such as "-[Foo bar]: unrecognized selector sent to instance".
  if (!self || !op)
    return nullptr;
  const bool isClass = self->isa == nullptr;
  Class cls = isClass ? static_cast<Class>(self) : self->isa;
  IMP imp = find(cls, op, isClass);
  if (!imp)
    throw ObjCException(std::string(isClass ? "+[" : "-[") + cls->name + " " + op->name +
                        "]: unrecognized selector sent to " + (isClass ? "class" : "instance"));
  va_list args;
  va_start(args, op);
  // The destructor ends the argument list even when the method throws.
  struct End {
    va_list& a;
    ~End() { va_end(a); }
  } end{args};
  return imp(self, op, args);
}

Class objc_allocateClassPair(Class superclass, const char* name, size_t) {
  if (!superclass || !name || !*name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard g(r.lock);
  auto& slot = r.classes[name];
  // Names are unique: a name already taken, registered or not, gives null and leaves the existing
  // class alone.
  if (slot)
    return nullptr;
  slot = std::make_unique<objc_class>();
  slot->name = name;
  slot->superclass = superclass;
  return slot.get();
}

void objc_registerClassPair(Class cls) {
  if (cls)
    cls->registered = true;
}

bool class_addMethod(Class cls, SEL name, IMP imp, const char*) {
  if (!cls || !name || !imp)
    return false;
  // Does not replace: a second add of the same selector returns false and the first function
  // stays. Only this class's own table counts, so an inherited method can still be overridden.
  return cls->instanceMethods.emplace(name, imp).second;
}

Class class_getSuperclass(Class cls) {
  return cls ? cls->superclass : nullptr;
}

const char* class_getName(Class cls) {
  return cls ? cls->name.c_str() : nullptr;
}

Class object_getClass(id object) {
  if (!object)
    return nullptr;
  // For a class this returns the class itself; there are no metaclasses.
  return object->isa ? object->isa : static_cast<Class>(object);
}

Class ObjCRuntimeRegisterClass(const char* name) {
  if (!name || !*name)
    return nullptr;
  Runtime& r = runtime();
  std::lock_guard g(r.lock);
  Class root = rootClass();
  auto& slot = r.classes[name];
  // Calling again with the same name returns the existing class, so callers need not agree on who
  // registers it first.
  if (!slot) {
    slot = std::make_unique<objc_class>();
    slot->name = name;
    slot->superclass = root;
    slot->registered = true;
  }
  return slot.get();
}

void ObjCRuntimeAddClassMethod(Class cls, SEL name, IMP imp) {
  // Unlike class_addMethod, this replaces an earlier function.
  if (cls && name && imp)
    cls->classMethods[name] = imp;
}

void ObjCRuntimeSetAllocator(Class cls, id (*make)()) {
  if (cls)
    cls->make = make;
}

id ObjCAutorelease(id object) {
  if (!object)
    return nullptr;
  Runtime& r = runtime();
  {
    std::lock_guard g(r.lock);
    // No retain is made: the pool takes over one reference the caller holds, so adding an object
    // twice releases it twice.
    r.pool.push_back(object);
  }
  // One timer serves all objects added before it fires. Without an application they wait for a
  // direct drain or for a later call that can schedule one.
  if (QCoreApplication::instance() && !r.drainScheduled) {
    r.drainScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { ObjCDrainAutoreleasePool(); });
  }
  return object;
}

void ObjCDrainAutoreleasePool() {
  Runtime& r = runtime();
  std::vector<id> held;
  {
    std::lock_guard g(r.lock);
    // Swapped out so that the releases run without the lock. Objects autoreleased by a destructor
    // go into the fresh pool and, with the flag reset, can schedule the next drain.
    held.swap(r.pool);
    r.drainScheduled = false;
  }
  static SEL release = sel_registerName("release");
  for (id o : held)
    objc_msgSend(o, release);
}

// The lookup gives null for a class already hidden, so a nested guard for the same name does
// nothing and cannot reveal it before the outer one ends.
ScopedHiddenObjCClass::ScopedHiddenObjCClass(const char* name) : hidden_(objc_getClass(name)) {
  if (hidden_)
    hidden_->hidden = true;
}

ScopedHiddenObjCClass::~ScopedHiddenObjCClass() {
  if (hidden_)
    hidden_->hidden = false;
}
