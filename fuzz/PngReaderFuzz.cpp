// Any bytes read as a PNG file through the image reader: the header's and
// chunks' checks, OpenImageIO's reader and Qt's behind them, and the colour
// space its gAMA, cHRM, iCCP and sRGB chunks give, grey pictures included.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzImageBytes(WithMagic(data, size, "\x89PNG\r\n\x1a\n"), "x.png");
}
