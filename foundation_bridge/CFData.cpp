#include "foundation_bridge/CFData.h"

#include "platform/corefoundation/CFData.h"
#include "platform/framework/Exceptions.h"

namespace {

CFDataRef dataOf(const std::string& bytes) {
  return CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                      static_cast<CFIndex>(bytes.size()));
}

} // namespace

CFData::CFData(const std::string& text) {
  if (!text.empty()) Handle(dataOf(text));
}

CFData::CFData(const MemoryBlockRef& block) {
  if (block) Handle(dataOf(block->bytes()));
}

std::string CFData::StringValue() const { return MemoryBlock()->bytes(); }

MemoryBlockRef CFData::MemoryBlock() const {
  auto block = ::MemoryBlock::Create(static_cast<size_t>(Length()));
  if (block->Size())
    CFDataGetBytes(static_cast<CFDataRef>(Handle()), CFRangeMake(0, Length()), block->data());
  return block;
}

int32_t CFData::Length() const {
  return Handle() ? CFDataGetLength(static_cast<CFDataRef>(Handle())) : 0;
}

int32_t CFData::CFDataGetTypeID() { return static_cast<int32_t>(::CFDataGetTypeID()); }

CFDataPtr CFData::CreateMutable(int32_t capacity, CFAllocatorRef allocator) {
  return std::make_shared<CFData>(CFDataCreateMutable(allocator, capacity), false);
}

std::string CFData::ConvertToString(CFTypeRef reference, bool retain) {
  return reference ? CFData(reference, retain).StringValue() : std::string();
}

CFDataPtr CFData::CreateWithMemoryBlock(const MemoryBlockRef& block) {
  if (!block) throw NilObjectException();
  CFDataRef d = dataOf(block->bytes());
  return d ? std::make_shared<CFData>(d, false) : nullptr;
}

CFDataPtr CFData::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFData>(reference, retain) : nullptr;
}
