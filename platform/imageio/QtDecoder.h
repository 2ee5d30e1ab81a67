// The second decoder of the codec core: Qt's image readers, for files of a
// readable type that OpenImageIO refuses (a run-length BMP as common tools
// write it, for one).
#pragma once

#include <vector>

#include "platform/imageio/EncodedSource.h"
#include "platform/imageio/ImageFormat.h"
#include "platform/imageio/PixelBuffer.h"

namespace QtDecoder {

struct ImageInfo {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
};

// Whether Qt has a reader for the format.
bool Reads(ImageFormat::Id format);
// The sizes of the first maxImages images; false when Qt cannot read them.
bool Probe(const EncodedSource& source, ImageFormat::Id format, int maxImages,
           std::vector<ImageInfo>& out);
// BGRA8 with alpha, else BGRX8; null when the image cannot be read.
PixelBuffer Decode(const EncodedSource& source, ImageFormat::Id format, int index);

} // namespace QtDecoder
