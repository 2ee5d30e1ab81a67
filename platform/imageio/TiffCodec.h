// TIFF files through libtiff: every directory's size, samples and tags, and
// its pixels. Grey, RGB, CMYK, palette (with alpha), CIELab and signed
// samples are converted from the samples libtiff decodes; every other layout
// (YCbCr, JPEG, bilevel, ...) through libtiff's RGBA interface, which reads
// strips and tiles of any compression it has. libtiff lives in a codec
// plug-in (CodecPlugins.h) that the first call loads.
#pragma once

#include <string>
#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/OiioCodec.h"
#include "platform/imageio/PixelBuffer.h"

namespace TiffCodec {

// The same description of an image as the other codec gives.
using ImageInfo = OiioCodec::ImageInfo;

// The directories of a file (at most maxImages); an image whose layout no
// road reads has the layout None. False when the bytes are no TIFF libtiff
// can open, with its reason in error.
bool Probe(const EncodedSource& source, int maxImages, std::vector<ImageInfo>& images,
           std::string* error = nullptr);
// The pixels of one directory in the layout Probe gave it; null when they
// cannot be read, with libtiff's reason in error. With inks, a CMYK directory
// without alpha read from its samples keeps its inks for a profile to
// convert, C, M, Y and K in the bytes (8 bits) or words (16 bits) of each
// pixel, and *inks says whether it did.
PixelBuffer Decode(const EncodedSource& source, int index, std::string* error = nullptr,
                   bool* inks = nullptr);

// What the codec plug-in hands the functions above, through its one exported
// function kEntryName.
struct Entry {
  decltype(&Probe) probe;
  decltype(&Decode) decode;
};
constexpr const char* kEntryName = "PDTiffCodecEntry";
constexpr const char* kPluginFile = "plumora-tiff-codec.so";

} // namespace TiffCodec
