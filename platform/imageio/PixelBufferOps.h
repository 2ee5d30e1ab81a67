// Whole-buffer operations of the codec core: layout conversion, the eight
// orientations of the EXIF tag, area-averaged shrinking for thumbnails,
// float pixels between light and sRGB's encoding of it, and inks without a
// profile to colours.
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
// Float pixels of light (a Radiance or OpenEXR file's) as sRGB's encoding
// of it, each colour clipped to 0..1 first, as other programs show them;
// alpha is kept. In place, in a buffer its caller alone holds; other layouts
// are left alone.
void EncodeLight(PixelBuffer& pixels);
// The light of sRGB-encoded pixels of any layout, in new float pixels (with
// alpha where they have it): what a file of light holds.
PixelBuffer Light(const PixelBuffer& encoded);
// 8-bit pixels of four bytes holding CMYK inks (0 no ink, C, M, Y, K in
// their order) as the colours that other readers show for inks without a
// profile: each what its ink and the black leave of the paper, in place, in
// the order of BGRX8, the fourth byte 255.
void InksToColors(PixelBuffer& inks);

} // namespace PixelBufferOps
