#include "document/PUT8String.h"

namespace RuzUvozoRididiStorage {

std::optional<std::string> ReadPUT8String(BinaryStream& stream) {
  if (stream.Remaining() < 2)
    return std::nullopt;
  const uint16_t length = stream.ReadUInt16();
  if (stream.Remaining() < length)
    return std::nullopt;
  return stream.Read(length);
}

bool WritePUT8String(BinaryStream& stream, std::string_view text) {
  if (text.size() > kPUT8MaxBytes)
    return false;
  stream.WriteUInt16(static_cast<uint16_t>(text.size()));
  stream.Write(text);
  return true;
}

} // namespace RuzUvozoRididiStorage
