// Any bytes read as a TIFF file (classic or BigTIFF, either byte order)
// through the image reader: its directories, their strips and tiles of every
// layout and compression, reduced pages for thumbnails.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace std::string_literals;
  return FuzzImageBytes(WithMagic(data, size, "II*\0"s, {"MM\0*"s, "II+\0"s, "MM\0+"s}), "x.tif");
}
