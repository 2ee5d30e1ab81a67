// Whole-buffer operations of the codec core: layout conversion, the eight
// orientations of the EXIF tag, and area-averaged shrinking for thumbnails.
#pragma once

#include <QImage>

#include "platform/imageio/PixelBuffer.h"

namespace PixelBufferOps {

// The same pixels in another layout (no copy when it already is that layout).
// An exclusive buffer is converted in its own rows where the two layouts'
// pixels are of one size, else into a new buffer while its own rows in a
// memory file are let go as they are read: only a few rows more than the
// larger of the two are held at once.
PixelBuffer Convert(PixelBuffer source, PixelBuffer::Layout layout);
// Upright pixels for an EXIF orientation (values outside 1 to 8 act as 1):
// orientations 5 to 8 swap width and height.
PixelBuffer ApplyOrientation(const PixelBuffer& source, int orientation);
// Shrinks so that the longer side is at most maxPixelSize (never enlarges).
PixelBuffer FitWithin(const PixelBuffer& source, int maxPixelSize);
// The layout without its alpha channel (alpha-free layouts are kept).
PixelBuffer::Layout OpaqueLayout(PixelBuffer::Layout layout);

} // namespace PixelBufferOps
