#include "document/IFFData.h"

#include <limits>

#include "platform/framework/BinaryStream.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"

void IFFData::Add(int32_t id, const Variant& value) {
  item.push_back(Pair::Create(id, value));
}

int32_t IFFData::Count() const {
  return static_cast<int32_t>(item.size());
}

int32_t IFFData::ID(int32_t i) const {
  if (i < 0 || i >= Count())
    throw OutOfBoundsException();
  return item[static_cast<size_t>(i)]->Left.IntegerValue();
}

Variant IFFData::Value(int32_t i) const {
  if (i < 0 || i >= Count())
    throw OutOfBoundsException();
  return item[static_cast<size_t>(i)]->Right;
}

std::string IFFData::Data() const {
  BinaryStream body;
  for (const PairRef& record : item) {
    const std::string text = record->Right.StringValue();
    if (text.size() > std::numeric_limits<uint32_t>::max())
      throw OutOfBoundsException("A record value is too long for its 32-bit length.");
    body.WriteUInt16(static_cast<uint16_t>(static_cast<uint32_t>(record->Left.IntegerValue())));
    body.WriteUInt32(static_cast<uint32_t>(text.size()));
    body.Write(text);
    System::YieldToNextThread();
  }
  const uint64_t total = body.Data().size() + 8;
  if (total > std::numeric_limits<uint32_t>::max())
    throw OutOfBoundsException("The records are too long for one block.");
  BinaryStream block;
  block.WriteUInt32(static_cast<uint32_t>(total));
  block.WriteUInt16(1);
  block.WriteUInt16(static_cast<uint16_t>(Count()));
  block.Write(body.Data());
  return block.Data();
}

std::vector<PairRef> IFFData::parse(const std::string& blockAfterLength, bool& complete) {
  complete = false;
  BinaryStream in(blockAfterLength);
  std::vector<PairRef> parsed;
  if (in.Length() < 4 || in.ReadUInt16() != 1)
    return parsed;
  const uint16_t count = in.ReadUInt16();
  parsed.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    if (in.Remaining() < 6)
      return parsed;
    const uint16_t id = in.ReadUInt16();
    const uint32_t length = in.ReadUInt32();
    if (in.Remaining() < length)
      return parsed;
    parsed.push_back(Pair::Create(static_cast<int32_t>(id), in.Read(length)));
    System::YieldToNextThread();
  }
  complete = in.Remaining() == 0;
  return parsed;
}

bool IFFData::Data(const std::string& blockAfterLength) {
  // Parse everything first so that a damaged block changes nothing.
  bool complete = false;
  std::vector<PairRef> parsed = parse(blockAfterLength, complete);
  if (!complete)
    return false;
  item.insert(item.end(), parsed.begin(), parsed.end());
  return true;
}

bool IFFData::DataUpToDamage(const std::string& blockAfterLength) {
  bool complete = false;
  std::vector<PairRef> parsed = parse(blockAfterLength, complete);
  item.insert(item.end(), parsed.begin(), parsed.end());
  return complete;
}
