// The most that Deflate's coded bytes (zlib's streams in PNG, TIFF and
// Photoshop files) give, which the readers count a picture's data against
// before they allocate for it.
#pragma once

#include <cstdint>

namespace Deflate {

// A match gives 258 bytes at the most and costs two bits at the least (a
// code of one bit for its length and one for its distance, no shorter codes
// being allowed), a literal one byte for one bit: no coded byte gives more
// than 1032. A zlib stream's header and check value (6 bytes), each block's
// header and its code tables take bits that give nothing, so every real
// stream stays below this.
constexpr uint64_t kMostBytesPerByte = 1032;

// The most bytes that a stream of coded bytes (at most 2^50) inflates to.
constexpr uint64_t MostInflated(uint64_t coded) {
  return coded * kMostBytesPerByte;
}

} // namespace Deflate
