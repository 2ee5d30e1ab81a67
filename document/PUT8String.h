// The PUT8 string, the short-text form of the program's binary files (style
// files, border files, documents): an unsigned 16-bit byte count in the
// stream's byte order, then that many bytes of UTF-8 text, no terminator.
// The two functions belong to the style catalogue's module by name; they
// live here, below every reader and writer that uses them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/BinaryStream.h"

namespace RuzUvozoRididiStorage {

// The longest text a PUT8 string holds, in bytes.
inline constexpr size_t kPUT8MaxBytes = 65535;

// The text at the stream's position, its bytes as they are; nothing when
// fewer bytes are left than the count (or the count itself) needs, and then
// nothing past the stream's end is read.
std::optional<std::string> ReadPUT8String(BinaryStream& stream);
// Writes the count and the bytes; false, writing nothing, for a text of
// more than kPUT8MaxBytes bytes.
bool WritePUT8String(BinaryStream& stream, std::string_view text);

} // namespace RuzUvozoRididiStorage
