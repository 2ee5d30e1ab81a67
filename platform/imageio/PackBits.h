// PackBits run-length coding of byte rows, as MacPaint, PICT and the layered
// format's RLE store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace PackBits {

// Appends the coded form of n bytes to out.
void Encode(const uint8_t* row, std::size_t n, std::string& out);
// Decodes from data[at..size) until want bytes are out or the input ends;
// advances at and gives the bytes written (the rest of out is left alone).
std::size_t Decode(const uint8_t* data, std::size_t size, std::size_t& at, uint8_t* out,
                   std::size_t want);

} // namespace PackBits
