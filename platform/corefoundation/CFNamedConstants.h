// The system's named data, found by symbol name the way the umbrella
// bundles "com.apple.Carbon" and "com.apple.Cocoa" export it: string
// constants (image property keys with their real texts, type identifiers,
// tag classes, Spotlight attributes, preference domains, ...), the two
// booleans, kCFNull and the standard call-back records. Every string
// constant is immortal.
//
// Other platform folders take their key texts from here, e.g.
//   static CFStringRef key = CFNamedConstantString("kCGImagePropertyPixelWidth");
// and add data of their own with CFNamedConstantRegister.
#pragma once

#include "platform/corefoundation/CFBase.h"

// The address of the named datum (for a string constant, the address of its
// CFStringRef); null when there is none.
const void* CFNamedConstantAddress(const char* name);
// The value of a named string constant; null when unknown or not a string.
CFStringRef CFNamedConstantString(const char* name);
// Adds (or replaces) a datum; address must stay valid for the whole run.
void CFNamedConstantRegister(const char* name, const void* address);
// Removes a datum, as on a system that lacks it (tests); registering the
// same address again brings it back.
void CFNamedConstantUnregister(const char* name);
