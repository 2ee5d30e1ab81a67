#include "platform/corefoundation/CFDictionary.h"

#include "platform/corefoundation/CFCollectionSupport.h"

namespace {

const CFDictionaryKeyCallBacks kNoKeyCallBacks = {0, nullptr, nullptr, nullptr, nullptr, nullptr};
const CFDictionaryValueCallBacks kNoValueCallBacks = {0, nullptr, nullptr, nullptr, nullptr};

const CFDictionaryObject* asDict(CFDictionaryRef d) {
  return CFRuntimeCast<CFDictionaryObject>(d, kCFRuntimeDictionaryTypeID);
}

CFDictionaryObject* asMutableDict(CFMutableDictionaryRef d) {
  auto* o = CFRuntimeCastMutable<CFDictionaryObject>(d, kCFRuntimeDictionaryTypeID);
  return o && o->isMutable() ? o : nullptr;
}

CFDictionaryObject* copyOf(const CFDictionaryObject& src, bool isMutable) {
  auto* d = CFRuntimeCreate<CFDictionaryObject>(&src.keyCallBacks(), &src.valueCallBacks(),
                                                isMutable);
  d->reserve(src.count());
  src.forEach([d](const void* k, const void* v) { d->set(k, v, true, true); });
  return d;
}

} // namespace

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {
    0, CFCollectionRetain, CFCollectionRelease, CFCopyDescription, CFEqual, CFHash};
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = kCFTypeDictionaryKeyCallBacks;
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {
    0, CFCollectionRetain, CFCollectionRelease, CFCopyDescription, CFEqual};

CFDictionaryObject::CFDictionaryObject(const CFDictionaryKeyCallBacks* keyCallBacks,
                                       const CFDictionaryValueCallBacks* valueCallBacks,
                                       bool isMutable)
    : CFRuntimeObject(kCFRuntimeDictionaryTypeID),
      keyCallBacks_(keyCallBacks ? *keyCallBacks : kNoKeyCallBacks),
      valueCallBacks_(valueCallBacks ? *valueCallBacks : kNoValueCallBacks), mutable_(isMutable) {}

CFDictionaryObject::~CFDictionaryObject() { clear(); }

CFHashCode CFDictionaryObject::hashOf(const void* key) const {
  return keyCallBacks_.hash ? keyCallBacks_.hash(key)
                            : static_cast<CFHashCode>(reinterpret_cast<uintptr_t>(key) >> 3);
}

bool CFDictionaryObject::sameKey(const void* a, const void* b) const {
  return a == b || (keyCallBacks_.equal && keyCallBacks_.equal(a, b));
}

bool CFDictionaryObject::sameValue(const void* a, const void* b) const {
  return a == b || (valueCallBacks_.equal && valueCallBacks_.equal(a, b));
}

long CFDictionaryObject::indexOf(const void* key) const {
  auto [first, last] = index_.equal_range(hashOf(key));
  for (auto it = first; it != last; ++it)
    if (sameKey(entries_[it->second].key, key)) return static_cast<long>(it->second);
  return -1;
}

const void* const* CFDictionaryObject::find(const void* key) const {
  long i = indexOf(key);
  return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].value;
}

void CFDictionaryObject::set(const void* key, const void* value, bool add, bool replace) {
  long i = indexOf(key);
  if (i >= 0) {
    if (!replace) return;
    Entry& e = entries_[static_cast<size_t>(i)];
    const void* old = e.value;
    e.value = valueCallBacks_.retain ? valueCallBacks_.retain(nullptr, value) : value;
    if (valueCallBacks_.release) valueCallBacks_.release(nullptr, old);
    return;
  }
  if (!add) return;
  const void* k = keyCallBacks_.retain ? keyCallBacks_.retain(nullptr, key) : key;
  const void* v = valueCallBacks_.retain ? valueCallBacks_.retain(nullptr, value) : value;
  index_.emplace(hashOf(k), entries_.size());
  entries_.push_back(Entry{k, v, true});
  ++live_;
}

void CFDictionaryObject::remove(const void* key) {
  auto [first, last] = index_.equal_range(hashOf(key));
  for (auto it = first; it != last; ++it) {
    Entry& e = entries_[it->second];
    if (!sameKey(e.key, key)) continue;
    index_.erase(it);
    Entry old = e;
    e.alive = false;
    e.key = e.value = nullptr;
    --live_;
    if (entries_.size() > 16 && live_ < entries_.size() / 2) compact();
    if (keyCallBacks_.release) keyCallBacks_.release(nullptr, old.key);
    if (valueCallBacks_.release) valueCallBacks_.release(nullptr, old.value);
    return;
  }
}

void CFDictionaryObject::compact() {
  std::vector<Entry> kept;
  kept.reserve(live_);
  for (const Entry& e : entries_)
    if (e.alive) kept.push_back(e);
  entries_.swap(kept);
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(hashOf(entries_[i].key), i);
}

void CFDictionaryObject::reserve(size_t n) {
  entries_.reserve(n);
  index_.reserve(n);
}

void CFDictionaryObject::clear() {
  std::vector<Entry> old;
  old.swap(entries_);
  index_.clear();
  live_ = 0;
  for (const Entry& e : old) {
    if (!e.alive) continue;
    if (keyCallBacks_.release) keyCallBacks_.release(nullptr, e.key);
    if (valueCallBacks_.release) valueCallBacks_.release(nullptr, e.value);
  }
}

bool CFDictionaryObject::equals(const CFRuntimeObject& other) const {
  const auto& o = static_cast<const CFDictionaryObject&>(other);
  if (live_ != o.live_) return false;
  for (const Entry& e : entries_) {
    if (!e.alive) continue;
    const void* const* v = o.find(e.key);
    if (!v || !sameValue(e.value, *v)) return false;
  }
  return true;
}

std::string CFDictionaryObject::description() const {
  std::string out = "{\n";
  forEach([&](const void* k, const void* v) {
    out += "    " + CFCollectionDescribe(k, keyCallBacks_.copyDescription) + " = " +
           CFCollectionDescribe(v, valueCallBacks_.copyDescription) + ";\n";
  });
  return out + "}";
}

CFTypeID CFDictionaryGetTypeID() { return kCFRuntimeDictionaryTypeID; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
  if (numValues < 0 || (numValues > 0 && (!keys || !values))) return nullptr;
  auto* d = CFRuntimeCreate<CFDictionaryObject>(keyCallBacks, valueCallBacks, false);
  d->reserve(static_cast<size_t>(numValues));
  for (CFIndex i = 0; i < numValues; ++i) d->set(keys[i], values[i], true, true);
  return d;
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
  if (capacity < 0) return nullptr;
  return CFRuntimeCreate<CFDictionaryObject>(keyCallBacks, valueCallBacks, true);
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef dict) {
  const CFDictionaryObject* d = asDict(dict);
  return d ? copyOf(*d, false) : nullptr;
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex capacity,
                                                     CFDictionaryRef dict) {
  const CFDictionaryObject* d = asDict(dict);
  return d && capacity >= 0 ? copyOf(*d, true) : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dict) {
  const CFDictionaryObject* d = asDict(dict);
  return d ? static_cast<CFIndex>(d->count()) : 0;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef dict, const void* key) {
  const CFDictionaryObject* d = asDict(dict);
  return d && d->find(key);
}

Boolean CFDictionaryContainsValue(CFDictionaryRef dict, const void* value) {
  const CFDictionaryObject* d = asDict(dict);
  if (!d) return false;
  bool found = false;
  d->forEach([&](const void*, const void* v) {
    if (v == value || (d->valueCallBacks().equal && d->valueCallBacks().equal(v, value)))
      found = true;
  });
  return found;
}

const void* CFDictionaryGetValue(CFDictionaryRef dict, const void* key) {
  const CFDictionaryObject* d = asDict(dict);
  const void* const* v = d ? d->find(key) : nullptr;
  return v ? *v : nullptr;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef dict, const void* key, const void** value) {
  const CFDictionaryObject* d = asDict(dict);
  const void* const* v = d ? d->find(key) : nullptr;
  if (v && value) *value = *v;
  return v != nullptr;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, const void** keys, const void** values) {
  const CFDictionaryObject* d = asDict(dict);
  if (!d) return;
  size_t i = 0;
  d->forEach([&](const void* k, const void* v) {
    if (keys) keys[i] = k;
    if (values) values[i] = v;
    ++i;
  });
}

void CFDictionaryAddValue(CFMutableDictionaryRef dict, const void* key, const void* value) {
  if (CFDictionaryObject* d = asMutableDict(dict)) d->set(key, value, true, false);
}

void CFDictionarySetValue(CFMutableDictionaryRef dict, const void* key, const void* value) {
  if (CFDictionaryObject* d = asMutableDict(dict)) d->set(key, value, true, true);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, const void* key, const void* value) {
  if (CFDictionaryObject* d = asMutableDict(dict)) d->set(key, value, false, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, const void* key) {
  if (CFDictionaryObject* d = asMutableDict(dict)) d->remove(key);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict) {
  if (CFDictionaryObject* d = asMutableDict(dict)) d->clear();
}
