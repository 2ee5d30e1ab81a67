// Blending a fill picture over a source picture with one of the sixteen blend
// modes (0 Normal ... 15 Luminosity) and an opacity.
#pragma once

#include "platform/framework/Picture.h"
#include "platform/imagekit/Point.h"

namespace ImageKit {

constexpr int kBlendModeCount = 16;

// A new picture: source with fill blended over it, at location (0, 0 when nil)
// and at size (the fill's own size when nil; the fill is scaled to it), over
// the part that falls inside source. The result per channel is
// (1 - opacity) * backdrop + opacity * B(backdrop, fill). Where fillMask is given,
// its black takes the blend and its white keeps the source. A mode outside
// 0..15 blends as Normal; opacity is clamped to 0..1 (NaN counts as 1).
PictureRef BlendPicture(const Picture& source, const Picture& fill, int mode, double opacity,
                        const Picture* fillMask = nullptr, const Point* location = nullptr,
                        const Point* size = nullptr);

// One pixel, for tests and callers that blend single colours.
Pixel32 BlendPixel(Pixel32 backdrop, Pixel32 fill, int mode, double opacity);

// The blend function B(backdrop, source) of a mode on straight red, green and
// blue fractions 0..1, before any opacity: what every blender of the program
// mixes with. A mode outside 0..15 gives the source (Normal).
void BlendColor(int mode, const double backdrop[3], const double source[3], double result[3]);

// For tests: false keeps the blends off their widest (AVX-512) kernels, so
// that the narrower ones are checked on a processor that has both.
void UseWidestBlendKernels(bool use);

} // namespace ImageKit

// The kit's blender object: it holds the mode between calls.
class BlendEffect {
public:
  int BlendMode = 0;
  // Nil for a nil source or fill.
  PictureRef Apply(const PictureRef& source, const PictureRef& fillPicture, double opacity,
                   const PictureRef& fillMask, const PointRef& location,
                   const PointRef& size) const;
};
