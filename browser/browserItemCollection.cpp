/*
 * Keeps the entries in a vector and checks each index before the vector is touched.
 */
#include "browser/browserItemCollection.h"

#include "platform/framework/Exceptions.h"

void browserItemCollection::check(int32_t index) const {
  // With three entries, 0 to 2 pass; -1 and 3 throw, and the collection stays unchanged.
  if (index < 0 || index >= Count())
    throw OutOfBoundsException();
}

Variant browserItemCollection::Item(int32_t index) const {
  check(index);
  return myItems[static_cast<size_t>(index)];
}

void browserItemCollection::Item(int32_t index, const Variant& entry) {
  check(index);
  myItems[static_cast<size_t>(index)] = entry;
}

void browserItemCollection::Remove(int32_t index) {
  check(index);
  myItems.erase(myItems.begin() + index);
}
