// Any bytes read as a Photoshop file through the image reader: the header's
// checks, OpenImageIO's reader behind them and the flattened image's own.
#include "ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzImageBytes(WithMagic(data, size, "8BPS"), "x.psd");
}
