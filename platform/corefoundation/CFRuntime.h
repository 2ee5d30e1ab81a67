// The runtime under every Core Foundation-style reference of the platform
// folders: one base class with an atomic count and a type id, and the
// registry that hands out type ids by class name.
//
// Adding a type in another platform folder (Core Graphics, ImageIO, ...):
//   class CGColorObject final : public CFRuntimeObject {
//   public:
//     CGColorObject(...) : CFRuntimeObject(CGColorGetTypeID()) {}
//     bool equals(const CFRuntimeObject& other) const override;  // optional
//     CFHashCode hash() const override;                           // optional
//     std::string description() const override;                  // optional
//   };
//   typedef const CGColorObject* CGColorRef;
//   CFTypeID CGColorGetTypeID() { return kCFRuntimeCGColorTypeID; }
//   CGColorRef CGColorCreate...(...) { return CFRuntimeCreate<CGColorObject>(...); }
// Derive publicly from CFRuntimeObject alone (it must stay the first and only
// base, so that a reference and the object have the same address). A class
// whose id is not reserved below gets one from CFRuntimeRegisterClass.
// CFRetain, CFRelease, CFGetTypeID, CFEqual, CFHash and CFCopyDescription then
// work on it; the last release deletes it through its virtual destructor.
#pragma once

#include <atomic>
#include <string>
#include <utility>

#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Runtime.h"

// Type ids fixed for every class the platform folders implement, so that
// constants can be made before main and every folder agrees on them.
enum : CFTypeID {
  kCFRuntimeNotATypeID = 0,
  kCFRuntimeCFTypeTypeID = 1,
  kCFRuntimeStringTypeID,
  kCFRuntimeNumberTypeID,
  kCFRuntimeBooleanTypeID,
  kCFRuntimeNullTypeID,
  kCFRuntimeDateTypeID,
  kCFRuntimeTimeZoneTypeID,
  kCFRuntimeDataTypeID,
  kCFRuntimeArrayTypeID,
  kCFRuntimeDictionaryTypeID,
  kCFRuntimeURLTypeID,
  kCFRuntimeBundleTypeID,
  kCFRuntimeMDItemTypeID,
  kCFRuntimeCGColorTypeID,
  kCFRuntimeCGColorSpaceTypeID,
  kCFRuntimeCGImageTypeID,
  kCFRuntimeCGImageSourceTypeID,
  kCFRuntimeCGImageDestinationTypeID,
  kCFRuntimeCGPathTypeID,
  kCFRuntimeCGGradientTypeID,
  kCFRuntimeCGContextTypeID,
  kCFRuntimeCGDataProviderTypeID,
  kCFRuntimeCGDataConsumerTypeID,
  kCFRuntimeCTFontTypeID,
  kCFRuntimeCFAttributedStringTypeID,
  kCFRuntimeCTLineTypeID,
  kCFRuntimeCTFramesetterTypeID,
  kCFRuntimeCTFrameTypeID,
  kCFRuntimeErrorTypeID,
  kCFRuntimeFirstDynamicTypeID = 64,
};

// The id of a class by its name ("CFString", "CGColor", ...): the reserved id
// for the classes above, a new id the first time for any other name, the
// same id on every later call. Safe from any thread.
CFTypeID CFRuntimeRegisterClass(const char* className);
// The name a type id was registered under; "" for an unknown id.
std::string CFRuntimeClassName(CFTypeID typeID);

class CFRuntimeObject {
public:
  CFRuntimeObject(const CFRuntimeObject&) = delete;
  CFRuntimeObject& operator=(const CFRuntimeObject&) = delete;
  virtual ~CFRuntimeObject() = default;

  CFTypeID typeID() const { return typeID_; }
  bool isImmortal() const { return immortal_; }
  int32_t retainCount() const { return count_.load(std::memory_order_relaxed); }

  // Called by CFEqual only for two objects of the same type id; the default
  // is identity. hash() must agree with equals().
  virtual bool equals(const CFRuntimeObject& other) const { return this == &other; }
  virtual CFHashCode hash() const;
  // What CFCopyDescription gives, as UTF-8.
  virtual std::string description() const;

  // Makes a shared value a constant: retain and release do nothing on it from
  // then on. Call it before the value is handed to anyone.
  void makeImmortal() { immortal_ = true; }

protected:
  explicit CFRuntimeObject(CFTypeID typeID) : typeID_(typeID) {}
  // For constants defined at namespace scope (constant-initialised).
  struct ImmortalTag {};
  constexpr CFRuntimeObject(CFTypeID typeID, ImmortalTag) : typeID_(typeID), immortal_(true) {}

private:
  friend CFTypeRef CFRetain(CFTypeRef);
  friend void CFRelease(CFTypeRef);
  std::atomic<int32_t> count_{1};
  CFTypeID typeID_;
  bool immortal_ = false;
};

// A new object holding one count for the caller; the only place objects of
// the runtime are made (CFRelease deletes them).
template <typename T, typename... Args> T* CFRuntimeCreate(Args&&... args) {
  T* made = new T(std::forward<Args>(args)...);
  Runtime::ObjectMade(); // CFRelease counts it freed
  return made;
}

// The object behind a reference; null for null.
inline const CFRuntimeObject* CFRuntimeObjectOf(CFTypeRef cf) {
  return static_cast<const CFRuntimeObject*>(cf);
}

// The object behind cf as T when cf is of type id `id`, else null.
template <typename T> const T* CFRuntimeCast(CFTypeRef cf, CFTypeID id) {
  const CFRuntimeObject* o = CFRuntimeObjectOf(cf);
  return o && o->typeID() == id ? static_cast<const T*>(o) : nullptr;
}
template <typename T> T* CFRuntimeCastMutable(CFTypeRef cf, CFTypeID id) {
  return const_cast<T*>(CFRuntimeCast<T>(cf, id));
}
