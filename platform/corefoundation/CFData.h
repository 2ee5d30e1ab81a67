// Byte buffers: immutable, or mutable and growing. Lengths stay within a
// CFIndex; a change that would pass that is refused.
#pragma once

#include <vector>

#include "platform/corefoundation/CFRuntime.h"

class CFDataObject final : public CFRuntimeObject {
public:
  CFDataObject(std::vector<UInt8> bytes, bool isMutable)
      : CFRuntimeObject(kCFRuntimeDataTypeID), bytes_(std::move(bytes)), mutable_(isMutable) {}
  const std::vector<UInt8>& bytes() const { return bytes_; }
  std::vector<UInt8>& bytes() { return bytes_; }
  bool isMutable() const { return mutable_; }
  bool equals(const CFRuntimeObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

private:
  std::vector<UInt8> bytes_;
  bool mutable_;
};

CFTypeID CFDataGetTypeID();
// A copy of length bytes; null for a negative length or null bytes with a length.
CFDataRef CFDataCreate(CFAllocatorRef alloc, const UInt8* bytes, CFIndex length);
// Empty mutable data; the capacity is a hint (0: no limit).
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef alloc, CFIndex capacity);
CFDataRef CFDataCreateCopy(CFAllocatorRef alloc, CFDataRef data);
CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity, CFDataRef data);
CFIndex CFDataGetLength(CFDataRef data);
// Valid until the data changes or goes; null for null.
const UInt8* CFDataGetBytePtr(CFDataRef data);
// Null for immutable data.
UInt8* CFDataGetMutableBytePtr(CFMutableDataRef data);
// Copies the range; copies nothing when the range does not lie inside the data.
void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer);
// The changes below do nothing on immutable data.
void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length);
// New bytes are zero.
void CFDataSetLength(CFMutableDataRef data, CFIndex length);
void CFDataIncreaseLength(CFMutableDataRef data, CFIndex extraLength);
