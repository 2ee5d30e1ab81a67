// Layered (Photoshop) files: the sizes they state, checked before
// OpenImageIO allocates for them, and the flattened image they keep after
// their layers, read here where OpenImageIO refuses the file (it reads the
// layers first, and gives up on layer data compressed in ways it lacks) or
// would turn its inks into colours without the file's profile. Bitmap, grey,
// duotone (as grey), indexed, RGB, CMYK and Lab pictures of 8 or 16 bits,
// raw or run-length coded; alpha where the file says its first extra
// channel is the image's transparency.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/PixelBuffer.h"

namespace PsdComposite {

struct Header {
  int width = 0;
  int height = 0;
  bool alpha = false;
  int depth = 8;
  PixelBuffer::Layout layout = PixelBuffer::Layout::None; // what Decode gives but inks
  const char* colorModel = "";
  // CMYK inks without alpha, which Decode can hand over for a CMYK profile.
  bool inks = false;
};

// One block of the image resources: its id, where it starts and where its
// data lies, and whether it is Photoshop's own ("8BIM").
struct Resource {
  uint16_t id = 0;
  std::size_t start = 0, data = 0, size = 0;
  bool photoshop = false;
};
// The image resources' blocks in their order; false when the sections before
// them do not fit the file, or a block passes the end of the section (those
// before it are given).
bool Resources(const uint8_t* d, std::size_t n, std::vector<Resource>& blocks);
// The length of the start of the file that holds its image resources; 0
// when the bytes given do not reach the field that says.
std::size_t ResourcesEnd(const uint8_t* d, std::size_t n);

// False when the header's channels, depth or size do not fit its colour
// mode, the image or a layer states a size larger than an image may be, a
// section passes the end of the file, or the data of the flattened image or
// of a layer cannot hold the rows its size states (raw rows by their bytes,
// run-length coded ones by their table of row lengths, Deflate's by the most
// its stream gives); why then says which, in plain words, where the header or the data
// is at fault. Nothing is decoded.
bool SizesFit(const uint8_t* d, std::size_t n, std::string* why = nullptr);
// False for a file this reader cannot read, or whose sections do not fit it;
// why then says so where the file is of a kind it does not read (a
// multichannel picture, 32 bits a channel).
bool ReadHeader(const uint8_t* d, std::size_t n, Header& h, std::string* why = nullptr);
// Gray8 for grey pictures without alpha, else BGRA8 with alpha, else BGRX8
// (or, with inks and where the header says so, the picture's inks in the
// layout of ColorTransform's Inks, and *inks true); inks without a profile
// as the paper they leave. Null when the file is damaged (its data is
// counted against its rows before anything is allocated for them).
PixelBuffer Decode(const uint8_t* d, std::size_t n, bool* inks = nullptr);

} // namespace PsdComposite
