// The Objective-C run time as far as the program reaches it: classes and
// selectors found by name. Classes are the system classes the program looks
// up, registered when the library loads, and those our own layers register
// here; any name can become a selector. Exported to calls bound by name from
// "Cocoa.framework".
#pragma once

struct objc_class;
struct objc_selector;
typedef struct objc_class* Class;
typedef const struct objc_selector* SEL;

// The class registered under the name; null when none is.
Class objc_getClass(const char* name);
// The one selector of the name, registered on first use; null only for a null name.
SEL sel_registerName(const char* name);
const char* sel_getName(SEL selector);
// Prepares the application environment; always succeeds here.
bool NSApplicationLoad();

// Registers a class of our own (idempotent) and gives its reference.
Class ObjCRuntimeRegisterClass(const char* name);
const char* class_getName(Class cls);
