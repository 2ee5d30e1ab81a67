#include "platform/corefoundation/CFArray.h"

#include "platform/corefoundation/CFCollectionSupport.h"

namespace {

const CFArrayObject* asArray(CFArrayRef a) {
  return CFRuntimeCast<CFArrayObject>(a, kCFRuntimeArrayTypeID);
}

CFArrayObject* asMutableArray(CFMutableArrayRef a) {
  auto* o = CFRuntimeCastMutable<CFArrayObject>(a, kCFRuntimeArrayTypeID);
  return o && o->isMutable() ? o : nullptr;
}

bool rangeInside(CFRange r, size_t size) {
  return r.location >= 0 && r.length >= 0 &&
         static_cast<int64_t>(r.location) + r.length <= static_cast<int64_t>(size);
}

const CFArrayCallBacks kNoCallBacks = {0, nullptr, nullptr, nullptr, nullptr};

CFArrayObject* makeArray(const CFArrayCallBacks* callBacks, bool isMutable) {
  return CFRuntimeCreate<CFArrayObject>(callBacks, isMutable);
}

} // namespace

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, CFCollectionRetain, CFCollectionRelease,
                                                CFCopyDescription, CFEqual};

CFArrayObject::CFArrayObject(const CFArrayCallBacks* callBacks, bool isMutable)
    : CFRuntimeObject(kCFRuntimeArrayTypeID), callBacks_(callBacks ? *callBacks : kNoCallBacks),
      mutable_(isMutable) {}

CFArrayObject::~CFArrayObject() { clear(); }

void CFArrayObject::insert(size_t index, const void* value) {
  if (callBacks_.retain) value = callBacks_.retain(nullptr, value);
  values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), value);
}

void CFArrayObject::replace(size_t index, const void* value) {
  if (callBacks_.retain) value = callBacks_.retain(nullptr, value);
  const void* old = values_[index];
  values_[index] = value;
  if (callBacks_.release) callBacks_.release(nullptr, old);
}

void CFArrayObject::remove(size_t index) {
  const void* old = values_[index];
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
  if (callBacks_.release) callBacks_.release(nullptr, old);
}

void CFArrayObject::clear() {
  std::vector<const void*> old;
  old.swap(values_);
  if (callBacks_.release)
    for (const void* v : old) callBacks_.release(nullptr, v);
}

bool CFArrayObject::sameValue(const void* a, const void* b) const {
  return callBacks_.equal ? callBacks_.equal(a, b) != 0 : a == b;
}

bool CFArrayObject::equals(const CFRuntimeObject& other) const {
  const auto& o = static_cast<const CFArrayObject&>(other);
  if (values_.size() != o.values_.size()) return false;
  for (size_t i = 0; i < values_.size(); ++i)
    if (!sameValue(values_[i], o.values_[i])) return false;
  return true;
}

std::string CFArrayObject::description() const {
  std::string out = "(\n";
  for (size_t i = 0; i < values_.size(); ++i) {
    out += "    " + CFCollectionDescribe(values_[i], callBacks_.copyDescription);
    out += i + 1 < values_.size() ? ",\n" : "\n";
  }
  return out + ")";
}

CFTypeID CFArrayGetTypeID() { return kCFRuntimeArrayTypeID; }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks) {
  if (numValues < 0 || (!values && numValues > 0)) return nullptr;
  CFArrayObject* a = makeArray(callBacks, false);
  for (CFIndex i = 0; i < numValues; ++i) a->insert(static_cast<size_t>(i), values[i]);
  return a;
}

CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex capacity,
                                       const CFArrayCallBacks* callBacks) {
  if (capacity < 0) return nullptr;
  return makeArray(callBacks, true);
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef array) {
  const CFArrayObject* src = asArray(array);
  if (!src) return nullptr;
  CFArrayObject* a = makeArray(&src->callBacks(), false);
  for (const void* v : src->values()) a->insert(a->values().size(), v);
  return a;
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFArrayRef array) {
  const CFArrayObject* src = asArray(array);
  if (!src || capacity < 0) return nullptr;
  CFArrayObject* a = makeArray(&src->callBacks(), true);
  for (const void* v : src->values()) a->insert(a->values().size(), v);
  return a;
}

CFIndex CFArrayGetCount(CFArrayRef array) {
  const CFArrayObject* a = asArray(array);
  return a ? static_cast<CFIndex>(a->values().size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex idx) {
  const CFArrayObject* a = asArray(array);
  if (!a || idx < 0 || static_cast<size_t>(idx) >= a->values().size()) return nullptr;
  return a->values()[static_cast<size_t>(idx)];
}

void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values) {
  const CFArrayObject* a = asArray(array);
  if (!a || !values || !rangeInside(range, a->values().size())) return;
  for (CFIndex i = 0; i < range.length; ++i)
    values[i] = a->values()[static_cast<size_t>(range.location + i)];
}

CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value) {
  const CFArrayObject* a = asArray(array);
  if (!a || !rangeInside(range, a->values().size())) return kCFNotFound;
  for (CFIndex i = range.location; i < range.location + range.length; ++i)
    if (a->sameValue(a->values()[static_cast<size_t>(i)], value)) return i;
  return kCFNotFound;
}

Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value) {
  return CFArrayGetFirstIndexOfValue(array, range, value) != kCFNotFound;
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value) {
  if (CFArrayObject* a = asMutableArray(array)) a->insert(a->values().size(), value);
}

void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex idx, const void* value) {
  CFArrayObject* a = asMutableArray(array);
  if (a && idx >= 0 && static_cast<size_t>(idx) <= a->values().size())
    a->insert(static_cast<size_t>(idx), value);
}

void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex idx, const void* value) {
  CFArrayObject* a = asMutableArray(array);
  if (!a || idx < 0 || static_cast<size_t>(idx) > a->values().size()) return;
  if (static_cast<size_t>(idx) == a->values().size()) a->insert(static_cast<size_t>(idx), value);
  else a->replace(static_cast<size_t>(idx), value);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex idx) {
  CFArrayObject* a = asMutableArray(array);
  if (a && idx >= 0 && static_cast<size_t>(idx) < a->values().size())
    a->remove(static_cast<size_t>(idx));
}

void CFArrayRemoveAllValues(CFMutableArrayRef array) {
  if (CFArrayObject* a = asMutableArray(array)) a->clear();
}
