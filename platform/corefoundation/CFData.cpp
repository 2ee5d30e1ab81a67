#include "platform/corefoundation/CFData.h"

#include <cstring>
#include <limits>

namespace {

const CFDataObject* asData(CFDataRef d) {
  return CFRuntimeCast<CFDataObject>(d, kCFRuntimeDataTypeID);
}

CFDataObject* asMutableData(CFMutableDataRef d) {
  auto* o = CFRuntimeCastMutable<CFDataObject>(d, kCFRuntimeDataTypeID);
  return o && o->isMutable() ? o : nullptr;
}

bool fitsIndex(size_t n) { return n <= static_cast<size_t>(std::numeric_limits<CFIndex>::max()); }

} // namespace

bool CFDataObject::equals(const CFRuntimeObject& other) const {
  return bytes_ == static_cast<const CFDataObject&>(other).bytes_;
}

CFHashCode CFDataObject::hash() const {
  // Length and the first bytes are enough to spread keys.
  uint32_t h = 2166136261u ^ static_cast<uint32_t>(bytes_.size());
  for (size_t i = 0; i < bytes_.size() && i < 80; ++i) {
    h ^= bytes_[i];
    h *= 16777619u;
  }
  return h;
}

std::string CFDataObject::description() const {
  static const char digits[] = "0123456789abcdef";
  std::string out = "<CFData length = " + std::to_string(bytes_.size()) + "> <";
  for (size_t i = 0; i < bytes_.size() && i < 64; ++i) {
    out += digits[bytes_[i] >> 4];
    out += digits[bytes_[i] & 15];
  }
  if (bytes_.size() > 64) out += "...";
  return out + ">";
}

CFTypeID CFDataGetTypeID() { return kCFRuntimeDataTypeID; }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
  if (length < 0 || (!bytes && length > 0)) return nullptr;
  return CFRuntimeCreate<CFDataObject>(std::vector<UInt8>(bytes, bytes + length), false);
}

CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex capacity) {
  if (capacity < 0) return nullptr;
  return CFRuntimeCreate<CFDataObject>(std::vector<UInt8>(), true);
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef data) {
  const CFDataObject* d = asData(data);
  if (!d) return nullptr;
  if (!d->isMutable()) return static_cast<CFDataRef>(CFRetain(data));
  return CFRuntimeCreate<CFDataObject>(d->bytes(), false);
}

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFDataRef data) {
  const CFDataObject* d = asData(data);
  if (!d || capacity < 0) return nullptr;
  return CFRuntimeCreate<CFDataObject>(d->bytes(), true);
}

CFIndex CFDataGetLength(CFDataRef data) {
  const CFDataObject* d = asData(data);
  return d ? static_cast<CFIndex>(d->bytes().size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef data) {
  const CFDataObject* d = asData(data);
  return d ? d->bytes().data() : nullptr;
}

UInt8* CFDataGetMutableBytePtr(CFMutableDataRef data) {
  CFDataObject* d = asMutableData(data);
  return d ? d->bytes().data() : nullptr;
}

void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer) {
  const CFDataObject* d = asData(data);
  if (!d || !buffer || range.location < 0 || range.length < 0 ||
      static_cast<int64_t>(range.location) + range.length > static_cast<int64_t>(d->bytes().size()))
    return;
  if (range.length) std::memcpy(buffer, d->bytes().data() + range.location, range.length);
}

void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length) {
  CFDataObject* d = asMutableData(data);
  if (!d || length <= 0 || !bytes || !fitsIndex(d->bytes().size() + static_cast<size_t>(length)))
    return;
  d->bytes().insert(d->bytes().end(), bytes, bytes + length);
}

void CFDataSetLength(CFMutableDataRef data, CFIndex length) {
  CFDataObject* d = asMutableData(data);
  if (!d || length < 0) return;
  d->bytes().resize(static_cast<size_t>(length), 0);
}

void CFDataIncreaseLength(CFMutableDataRef data, CFIndex extraLength) {
  CFDataObject* d = asMutableData(data);
  if (!d || extraLength <= 0 || !fitsIndex(d->bytes().size() + static_cast<size_t>(extraLength)))
    return;
  d->bytes().resize(d->bytes().size() + static_cast<size_t>(extraLength), 0);
}
