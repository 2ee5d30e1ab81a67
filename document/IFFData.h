// An ordered list of tagged records (16-bit id, value) and its block form,
// the container in which the document keeps its settings and the sidebar
// its places. Ids mean nothing here: every user has its own table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/Pair.h"
#include "platform/framework/Variant.h"

class IFFData;
using IFFDataRef = std::shared_ptr<IFFData>;

class IFFData : public Object {
public:
  // Appends a record; the id is cut to 16 bits only when the block is written.
  virtual void Add(int32_t id, const Variant& value);
  virtual int32_t Count() const;
  // Record i (0-based); OutOfBoundsException outside 0 to Count - 1.
  virtual int32_t ID(int32_t i) const;
  // The value as added, or for a record read from a block its bytes as text.
  virtual Variant Value(int32_t i) const;

  // The whole block: 32-bit total length, the word 1, the count, the records.
  std::string Data() const;
  // Appends the records of a block given WITHOUT its leading 32-bit length.
  // A block whose word, count or record lengths do not match the bytes given
  // exactly is refused whole: false, and the list is left as it was.
  bool Data(const std::string& blockAfterLength);
  // The same block read as far as it is whole: appends the records before
  // the first one that runs past the bytes; true when every record was whole
  // and nothing was left over.
  bool DataUpToDamage(const std::string& blockAfterLength);

private:
  // The records of a block, as far as they are whole; complete tells whether all were.
  static std::vector<PairRef> parse(const std::string& blockAfterLength, bool& complete);

  std::vector<PairRef> item;
};
