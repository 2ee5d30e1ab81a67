// Dictionaries that keep their keys in the order they were first added (a
// replaced value keeps its key's place). With the kCFType call-backs keys
// are compared and hashed by value (CFEqual, CFHash) and keys and values are
// retained; null call-backs mean plain pointers. Changes to an immutable
// dictionary are ignored.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/corefoundation/CFRuntime.h"

typedef const void* (*CFDictionaryRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFDictionaryReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFDictionaryCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFDictionaryEqualCallBack)(const void* value1, const void* value2);
typedef CFHashCode (*CFDictionaryHashCallBack)(const void* value);

struct CFDictionaryKeyCallBacks {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
  CFDictionaryHashCallBack hash;
};

struct CFDictionaryValueCallBacks {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
};

extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
// As kCFTypeDictionaryKeyCallBacks; keys are strings, which are immutable here.
extern const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

class CFDictionaryObject final : public CFRuntimeObject {
public:
  CFDictionaryObject(const CFDictionaryKeyCallBacks* keyCallBacks,
                     const CFDictionaryValueCallBacks* valueCallBacks, bool isMutable);
  ~CFDictionaryObject() override;

  bool isMutable() const { return mutable_; }
  const CFDictionaryKeyCallBacks& keyCallBacks() const { return keyCallBacks_; }
  const CFDictionaryValueCallBacks& valueCallBacks() const { return valueCallBacks_; }
  size_t count() const { return live_; }
  // The entry of key, or nullptr.
  const void* const* find(const void* key) const;
  // Adds (retaining key and value) or, for a present key, replaces the value.
  void set(const void* key, const void* value, bool add, bool replace);
  void remove(const void* key);
  void clear();
  // Room for n entries without regrowing.
  void reserve(size_t n);
  // Live entries in order: f(key, value).
  template <typename F> void forEach(F f) const {
    for (const Entry& e : entries_)
      if (e.alive) f(e.key, e.value);
  }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override { return static_cast<CFHashCode>(live_); }
  std::string description() const override;

private:
  struct Entry {
    const void* key;
    const void* value;
    bool alive;
  };
  CFHashCode hashOf(const void* key) const;
  bool sameKey(const void* a, const void* b) const;
  bool sameValue(const void* a, const void* b) const;
  long indexOf(const void* key) const;
  void compact();

  CFDictionaryKeyCallBacks keyCallBacks_;
  CFDictionaryValueCallBacks valueCallBacks_;
  std::vector<Entry> entries_;
  std::unordered_multimap<CFHashCode, size_t> index_;
  size_t live_ = 0;
  bool mutable_;
};

CFTypeID CFDictionaryGetTypeID();
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef alloc, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);
// The capacity is a hint (0: no limit).
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef alloc, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);
CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef alloc, CFDictionaryRef dict);
// The same keys and the same value objects (nested containers are shared).
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity,
                                                     CFDictionaryRef dict);
CFIndex CFDictionaryGetCount(CFDictionaryRef dict);
Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void* key);
Boolean CFDictionaryContainsValue(CFDictionaryRef dict, const void* value);
// Borrowed; null when absent.
const void* CFDictionaryGetValue(CFDictionaryRef dict, const void* key);
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void* key, const void** value);
// Both arrays (either may be null) receive CFDictionaryGetCount borrowed
// references, in the dictionary's order.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void** keys, const void** values);
// Adds only when absent.
void CFDictionaryAddValue(CFMutableDictionaryRef dict, const void* key, const void* value);
// Adds or replaces.
void CFDictionarySetValue(CFMutableDictionaryRef dict, const void* key, const void* value);
// Replaces only when present.
void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, const void* key, const void* value);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void* key);
void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict);
