// The Objective-C run time as far as the program reaches it: classes and
// selectors found by name, objects with reference counts, classes made at run
// time with methods of their own, and message sending. Classes are those our
// own layers provide and register here, rooted in NSObject (alloc, init,
// retain, release, autorelease); any name can become a selector. Exported to
// calls bound by name from "Cocoa.framework". Main thread only.
#pragma once

#include <cstdarg>
#include <cstddef>

struct objc_class;
struct objc_selector;
typedef struct objc_class* Class;
typedef const struct objc_selector* SEL;

// An object: its class and its count. Objects our layers provide derive from it.
struct objc_object {
  Class isa = nullptr;
  int retainCount = 1;
  virtual ~objc_object() = default;
};
typedef objc_object* id;

// A method: the receiver, the selector and the message's further arguments
// (objects and pointers as such, numbers as int or double); numbers come
// back cast to id.
typedef id (*IMP)(id self, SEL op, va_list args);

// The class registered under the name; null when none is.
Class objc_getClass(const char* name);
Class objc_lookUpClass(const char* name);
// The one selector of the name, registered on first use; null only for a null name.
SEL sel_registerName(const char* name);
const char* sel_getName(SEL selector);
// Prepares the application environment; always succeeds here.
bool NSApplicationLoad();

// Sends the message; nil receives every message and answers nil. A
// selector the receiver's class does not answer raises ObjCException.
id objc_msgSend(id self, SEL op, ...);

// A new class below superclass (null when the name is taken or the
// superclass is null), to be given methods and then registered.
Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);
void objc_registerClassPair(Class cls);
// False when the class already has a method of that selector.
bool class_addMethod(Class cls, SEL name, IMP imp, const char* types);
Class class_getSuperclass(Class cls);
const char* class_getName(Class cls);
// The class of an object; a class is its own.
Class object_getClass(id object);

// Registers a class of our own below NSObject (idempotent) and gives its reference.
Class ObjCRuntimeRegisterClass(const char* name);
// Gives the class a class method, and what alloc makes for it and its subclasses.
void ObjCRuntimeAddClassMethod(Class cls, SEL name, IMP imp);
void ObjCRuntimeSetAllocator(Class cls, id (*make)());
// Hands the object to the current pool, which releases it once the event loop
// turns (without a loop, when the pool is drained).
id ObjCAutorelease(id object);
// Releases what the pool holds.
void ObjCDrainAutoreleasePool();

// Hides a registered class from lookups while it lives (tests).
class ScopedHiddenObjCClass {
public:
  explicit ScopedHiddenObjCClass(const char* name);
  ~ScopedHiddenObjCClass();
  ScopedHiddenObjCClass(const ScopedHiddenObjCClass&) = delete;
  ScopedHiddenObjCClass& operator=(const ScopedHiddenObjCClass&) = delete;

private:
  Class hidden_;
};
