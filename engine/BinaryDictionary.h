// A tree of values rooted in a dictionary as tagged little-endian bytes:
// the magic "bdicvorn", then one entry "Root" holding the dictionary. An
// entry is a 32-bit key length, the UTF-8 key, a type code and the value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/BinaryStream.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/Variant.h"

namespace BinaryDictionary {

constexpr const char* kMagic = "bdicvorn";
// Dictionaries and collections nest at most this deep.
constexpr int kMaxDepth = 64;

// Raises OutOfBoundsException for a tree nested deeper than kMaxDepth (a
// dictionary inside itself).
std::string BinaryStringFromDictionary(const DictionaryRef& dictionary);

// Reads from the stream's position and leaves it right after the "Root"
// entry. Nil for a nil stream or a wrong magic (error left empty), and for
// damaged data: a count, length or nesting the bytes cannot hold (error then
// says what). A "Root" that is no dictionary raises TypeMismatchException.
DictionaryRef BinaryDictionaryFromStream(const BinaryStreamRef& stream,
                                         std::string* error = nullptr);

// One entry for key and value appended to out; scratch is a reused block of
// at least 9 bytes.
void binaryStringLine(const std::string& key, const Variant& value, std::string& out,
                      MemoryBlock& scratch, int depth = 0);

// Readers of count entries, of a collection's elements and of one value.
// They raise UnsupportedFormatException on damaged data.
DictionaryRef ReadDictionary(BinaryStream& stream, int32_t count, int depth = 0);
CollectionRef ReadCollection(BinaryStream& stream, int32_t count, int depth = 0);
Variant ReadValue(BinaryStream& stream, int depth = 0);

} // namespace BinaryDictionary
