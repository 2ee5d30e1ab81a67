// Wrapper of a system array, converted to and from the framework's
// Collection (item i + 1 is element i).
#pragma once

#include "foundation_bridge/CFType.h"
#include "platform/framework/Collection.h"

class CFArray;
using CFArrayPtr = std::shared_ptr<CFArray>;

class CFArray : public CFType {
public:
  using CFType::CFType;
  // A new mutable array of the items turned into system values; an item
  // without a system form raises NilObjectException. A nil collection gives
  // an empty array.
  CFArray(const CollectionRef& items, CFAllocatorRef allocator);

  // Borrowed; nil outside 0 to Count - 1.
  virtual CFTypeRef GetValue(int32_t position) const;
  virtual CollectionRef CollectionValue() const;
  // The array retains the value; a nil value raises NilObjectException.
  virtual void AddValue(const CFTypePtr& value);
  virtual int32_t Count() const;

  static int32_t CFArrayGetTypeID();
  static CFArrayPtr CreateMutable(int32_t capacity, CFAllocatorRef allocator);
  static CFArrayPtr Create(CFTypeRef reference, bool retain);
  static CollectionRef ConvertToCollection(CFTypeRef reference, bool retain);
};
