// Ordered arrays of references. With kCFTypeArrayCallBacks an array retains
// what it holds and releases it on removal; with null call-backs it holds
// plain pointers. Changes to an immutable array and indexes outside it are
// ignored (reads give null).
#pragma once

#include <vector>

#include "platform/corefoundation/CFRuntime.h"

typedef const void* (*CFArrayRetainCallBack)(CFAllocatorRef allocator, const void* value);
typedef void (*CFArrayReleaseCallBack)(CFAllocatorRef allocator, const void* value);
typedef CFStringRef (*CFArrayCopyDescriptionCallBack)(const void* value);
typedef Boolean (*CFArrayEqualCallBack)(const void* value1, const void* value2);

struct CFArrayCallBacks {
  CFIndex version;
  CFArrayRetainCallBack retain;
  CFArrayReleaseCallBack release;
  CFArrayCopyDescriptionCallBack copyDescription;
  CFArrayEqualCallBack equal;
};

extern const CFArrayCallBacks kCFTypeArrayCallBacks;

class CFArrayObject final : public CFRuntimeObject {
public:
  CFArrayObject(const CFArrayCallBacks* callBacks, bool isMutable);
  ~CFArrayObject() override;
  const std::vector<const void*>& values() const { return values_; }
  bool isMutable() const { return mutable_; }
  const CFArrayCallBacks& callBacks() const { return callBacks_; }
  // Adds with the retain call-back.
  void insert(size_t index, const void* value);
  void replace(size_t index, const void* value);
  void remove(size_t index);
  void clear();
  bool sameValue(const void* a, const void* b) const;
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override { return static_cast<CFHashCode>(values_.size()); }
  std::string description() const override;

private:
  CFArrayCallBacks callBacks_;
  std::vector<const void*> values_;
  bool mutable_;
};

CFTypeID CFArrayGetTypeID();
// callBacks may be null (plain pointers).
CFArrayRef CFArrayCreate(CFAllocatorRef alloc, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
// The capacity is a hint (0: no limit).
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef alloc, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks);
CFArrayRef CFArrayCreateCopy(CFAllocatorRef alloc, CFArrayRef array);
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity, CFArrayRef array);
CFIndex CFArrayGetCount(CFArrayRef array);
// Borrowed: valid while the array holds it.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex idx);
void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values);
Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value);
CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value);
void CFArrayAppendValue(CFMutableArrayRef array, const void* value);
void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex idx, const void* value);
void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex idx, const void* value);
void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex idx);
void CFArrayRemoveAllValues(CFMutableArrayRef array);
