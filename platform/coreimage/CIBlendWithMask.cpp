// "CIBlendWithMask": the input where the mask is white, the background where
// it is black, the linear mix between (the mask's grey is its red channel).
#include <cmath>

#include "platform/coreimage/CIFilter.h"
#include "platform/framework/ParallelRows.h"

namespace {

class CIBlendWithMask : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef fg = InputImage(), bg = InputImage("inputBackgroundImage"),
               mask = InputImage("inputMaskImage");
    if (!fg || !bg || !mask)
      return nullptr;
    const CIImageRef& framing = fg->IsInfinite() ? bg : fg;
    if (framing->IsInfinite())
      return nullptr;
    const CGRect extent = framing->Extent();
    PictureRef f = fg->RenderRect(extent), b = bg->RenderRect(extent);
    if (!f || !b)
      return nullptr;
    PictureRef out = b; // rendered afresh, so it may be written
    PictureRef maskPixels = mask->pixels() ? mask->RenderRect(extent) : nullptr;
    const int constant =
        std::clamp(static_cast<int>(std::lround(mask->constantColor()[0] * 255)), 0, 255);
    mix(*f, *out, constant, maskPixels.get());
    return CIImage::FromPicture(out, extent.origin.x, extent.origin.y);
  }

private:
  // out = fg * m + out * (1 - m) per channel, m (0..255) from mask or constant.
  static void mix(const Picture& fg, Picture& out, int constant, const Picture* mask) {
    ParallelRows(out.Height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const Pixel32* f = fg.constScanLine(y);
        const Pixel32* m = mask ? mask->constScanLine(y) : nullptr;
        Pixel32* o = out.scanLine(y);
        for (int x = 0; x < out.Width(); ++x) {
          const int a = m ? maskValue(m[x]) : constant;
          // The mask's white (255) takes the input, so it is maskMix with the roles swapped.
          o[x] = maskMixPixel(f[x], o[x], 255 - a);
        }
      }
    });
  }
};

const bool registered =
    CIFilter::Register("CIBlendWithMask", [] { return std::make_shared<CIBlendWithMask>(); });

} // namespace
