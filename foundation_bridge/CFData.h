// Wrapper of a system byte buffer, converted to and from texts of raw bytes
// and memory blocks.
#pragma once

#include "foundation_bridge/CFType.h"
#include "platform/framework/MemoryBlock.h"

class CFData;
using CFDataPtr = std::shared_ptr<CFData>;

class CFData : public CFType {
public:
  using CFType::CFType;
  // The text's bytes as they are; the empty text makes no data (Handle zero).
  explicit CFData(const std::string& text);
  // A copy of the block's bytes (a block of size 0 gives empty data); nil makes no data.
  explicit CFData(const MemoryBlockRef& block);

  // The bytes as a text without encoding; "" without data.
  virtual std::string StringValue() const;
  // A new block of every byte; size 0 without data.
  virtual MemoryBlockRef MemoryBlock() const;
  virtual int32_t Length() const;

  static int32_t CFDataGetTypeID();
  static CFDataPtr CreateMutable(int32_t capacity, CFAllocatorRef allocator);
  static std::string ConvertToString(CFTypeRef reference, bool retain);
  // A nil block raises NilObjectException; nil when no data is made.
  static CFDataPtr CreateWithMemoryBlock(const MemoryBlockRef& block);
  static CFDataPtr Create(CFTypeRef reference, bool retain);
};
