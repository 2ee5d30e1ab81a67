/*
 * Implements the counted-object base shared by the platform's reference types: a registry of type
 * ids and class names, the retain, release, equality and hash calls, and the null constant. Each
 * call turns its opaque reference into a CFRuntimeObject, answers null with a neutral result, and
 * otherwise works on the base fields or dispatches to the object's virtual methods. The registry
 * is one process-wide value behind a mutex, while reference counts are atomics and take no lock.
 * Immortal objects bypass counting entirely.
 */
#include "platform/corefoundation/CFRuntime.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/corefoundation/CFString.h"

namespace {

// The two maps must stay in step: names[id] is the text that byName maps to id, and next equals
// names.size(). Both are read and changed under lock.
struct TypeRegistry {
  std::mutex lock;
  std::unordered_map<std::string, CFTypeID> byName;
  std::vector<std::string> names; // indexed by id
  CFTypeID next = kCFRuntimeFirstDynamicTypeID;

  TypeRegistry() {
    const std::pair<CFTypeID, const char*> reserved[] = {
        {kCFRuntimeCFTypeTypeID, "CFType"},
        {kCFRuntimeStringTypeID, "CFString"},
        {kCFRuntimeNumberTypeID, "CFNumber"},
        {kCFRuntimeBooleanTypeID, "CFBoolean"},
        {kCFRuntimeNullTypeID, "CFNull"},
        {kCFRuntimeDateTypeID, "CFDate"},
        {kCFRuntimeTimeZoneTypeID, "CFTimeZone"},
        {kCFRuntimeDataTypeID, "CFData"},
        {kCFRuntimeArrayTypeID, "CFArray"},
        {kCFRuntimeDictionaryTypeID, "CFDictionary"},
        {kCFRuntimeURLTypeID, "CFURL"},
        {kCFRuntimeBundleTypeID, "CFBundle"},
        {kCFRuntimeMDItemTypeID, "MDItem"},
        {kCFRuntimeCGColorTypeID, "CGColor"},
        {kCFRuntimeCGColorSpaceTypeID, "CGColorSpace"},
        {kCFRuntimeCGImageTypeID, "CGImage"},
        {kCFRuntimeCGImageSourceTypeID, "CGImageSource"},
        {kCFRuntimeCGImageDestinationTypeID, "CGImageDestination"},
        {kCFRuntimeCGPathTypeID, "CGPath"},
        {kCFRuntimeCGGradientTypeID, "CGGradient"},
        {kCFRuntimeCGContextTypeID, "CGContext"},
        {kCFRuntimeCGDataProviderTypeID, "CGDataProvider"},
        {kCFRuntimeCGDataConsumerTypeID, "CGDataConsumer"},
        {kCFRuntimeCTFontTypeID, "CTFont"},
        {kCFRuntimeCFAttributedStringTypeID, "CFAttributedString"},
        {kCFRuntimeCTLineTypeID, "CTLine"},
        {kCFRuntimeCTFramesetterTypeID, "CTFramesetter"},
        {kCFRuntimeCTFrameTypeID, "CTFrame"},
        {kCFRuntimeErrorTypeID, "CFError"},
    };
    // Sized up to the first dynamic id, so the first push_back in CFRuntimeRegisterClass lands at
    // index 64, the id it hands out. Ids below 64 without a reserved class keep an empty name.
    names.resize(kCFRuntimeFirstDynamicTypeID);
    for (auto& [id, name] : reserved) {
      byName.emplace(name, id);
      names[id] = name;
    }
  }
};

// Built on first use, so a class may register from another file's static initialiser, whatever
// order those run in.
TypeRegistry& registry() {
  static TypeRegistry r;
  return r;
}

} // namespace

CFTypeID CFRuntimeRegisterClass(const char* className) {
  if (!className || !*className) return kCFRuntimeNotATypeID;
  TypeRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  // A name already present, reserved ones included, leaves the map as it was, and the stored id is
  // returned. Thus "CFString" gives its fixed id and next does not move.
  auto [it, inserted] = r.byName.emplace(className, r.next);
  if (inserted) {
    r.names.push_back(className);
    ++r.next;
  }
  return it->second;
}

// Returns a copy, because a later registration may reallocate the vector once the lock is
// released.
std::string CFRuntimeClassName(CFTypeID typeID) {
  TypeRegistry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  return typeID < r.names.size() ? r.names[typeID] : std::string();
}

// Identity hash matching the default equals(): the address without its low four bits, which
// alignment leaves nearly constant, mixed with its upper half. A class that compares by content
// has to override both.
CFHashCode CFRuntimeObject::hash() const {
  auto v = reinterpret_cast<uintptr_t>(this);
  return static_cast<CFHashCode>((v >> 4) ^ (v >> 32));
}

std::string CFRuntimeObject::description() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(this));
  return "<" + CFRuntimeClassName(typeID_) + " " + buf + ">";
}

CFTypeRef CFRetain(CFTypeRef cf) {
  auto* o = const_cast<CFRuntimeObject*>(CFRuntimeObjectOf(cf));
  // Relaxed order is enough, as the caller already holds a count that keeps the object alive.
  if (o && !o->immortal_) o->count_.fetch_add(1, std::memory_order_relaxed);
  return cf;
}

void CFRelease(CFTypeRef cf) {
  auto* o = const_cast<CFRuntimeObject*>(CFRuntimeObjectOf(cf));
  if (!o || o->immortal_) return;
  // fetch_sub gives the count before the decrement, so 1 means this was the last holder.
  // Acquire-release order makes other threads' earlier writes to the object visible before it is
  // deleted.
  if (o->count_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete o;
    Runtime::ObjectFreed();
  }
}

CFIndex CFGetRetainCount(CFTypeRef cf) {
  const CFRuntimeObject* o = CFRuntimeObjectOf(cf);
  return o ? o->retainCount() : 0;
}

CFTypeID CFGetTypeID(CFTypeRef cf) {
  const CFRuntimeObject* o = CFRuntimeObjectOf(cf);
  return o ? o->typeID() : kCFRuntimeNotATypeID;
}

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
  // Two nulls are not equal; the same live object is, without asking its equals().
  if (a == b) return a != nullptr;
  const CFRuntimeObject* x = CFRuntimeObjectOf(a);
  const CFRuntimeObject* y = CFRuntimeObjectOf(b);
  // The type check must come first, since overrides of equals() cast the other object to their own
  // class unchecked.
  if (!x || !y || x->typeID() != y->typeID()) return false;
  return x->equals(*y);
}

CFHashCode CFHash(CFTypeRef cf) {
  const CFRuntimeObject* o = CFRuntimeObjectOf(cf);
  return o ? o->hash() : 0;
}

CFStringRef CFCopyDescription(CFTypeRef cf) {
  const CFRuntimeObject* o = CFRuntimeObjectOf(cf);
  if (!o) return nullptr;
  // Invalid UTF-8 in a description is replaced instead of making the whole result null.
  return CFStringCreateWithUTF8String(o->description(), true);
}

CFStringRef CFCopyTypeIDDescription(CFTypeID typeID) {
  std::string name = CFRuntimeClassName(typeID);
  return name.empty() ? nullptr : CFStringCreateWithUTF8String(name, true);
}

// The constexpr constructor and constinit let the null constant exist before any dynamic
// initialisation, and its immortal mark keeps CFRelease from deleting a static object.
class CFNullObject final : public CFRuntimeObject {
public:
  constexpr CFNullObject() : CFRuntimeObject(kCFRuntimeNullTypeID, ImmortalTag{}) {}
  CFHashCode hash() const override { return 0x4e554c4c; }
  std::string description() const override { return "<CFNull>"; }
};

namespace {
constinit CFNullObject nullValue;
}

const CFNullRef kCFNull = &nullValue;

CFTypeID CFNullGetTypeID() { return kCFRuntimeNullTypeID; }
