#include "foundation_bridge/CFArray.h"

#include "foundation_bridge/CoreFoundation.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

namespace {

const CFArrayCallBacks* typeCallBacks() {
  return static_cast<const CFArrayCallBacks*>(CoreFoundation::CConP("kCFTypeArrayCallBacks"));
}

} // namespace

CFArray::CFArray(const CollectionRef& items, CFAllocatorRef allocator) {
  Handle(PD_BIND("Carbon", CFArrayCreateMutable)(allocator, 0, typeCallBacks()));
  if (!items) return;
  for (int i = 1; i <= items->Count(); ++i) {
    AddValue(CFType::CreateWithVariant(items->Item(i)));
    System::YieldToNextThread();
  }
}

CFTypeRef CFArray::GetValue(int32_t position) const {
  return PD_BIND("Carbon", CFArrayGetValueAtIndex)(static_cast<CFArrayRef>(Handle()), position);
}

CollectionRef CFArray::CollectionValue() const {
  auto items = Collection::Create();
  for (int32_t i = 0, n = Count(); i < n; ++i) {
    items->Add(CFType::CreateVariant(GetValue(i), true));
    System::YieldToNextThread();
  }
  return items;
}

void CFArray::AddValue(const CFTypePtr& value) {
  if (!value) throw NilObjectException();
  PD_BIND("Carbon", CFArrayAppendValue)(static_cast<CFMutableArrayRef>(const_cast<void*>(Handle())),
                                        value->Handle());
}

int32_t CFArray::Count() const {
  return PD_BIND("Carbon", CFArrayGetCount)(static_cast<CFArrayRef>(Handle()));
}

int32_t CFArray::CFArrayGetTypeID() {
  return static_cast<int32_t>(PD_BIND("Carbon", CFArrayGetTypeID)());
}

CFArrayPtr CFArray::CreateMutable(int32_t capacity, CFAllocatorRef allocator) {
  return std::make_shared<CFArray>(
      PD_BIND("Carbon", CFArrayCreateMutable)(allocator, capacity, typeCallBacks()), false);
}

CFArrayPtr CFArray::Create(CFTypeRef reference, bool retain) {
  return reference ? std::make_shared<CFArray>(reference, retain) : nullptr;
}

CollectionRef CFArray::ConvertToCollection(CFTypeRef reference, bool retain) {
  return reference ? CFArray(reference, retain).CollectionValue() : nullptr;
}
