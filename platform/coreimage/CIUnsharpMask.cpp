// "CIUnsharpMask" (inputRadius 2.5, inputIntensity 0.5): source + intensity *
// (source - blur), the blur Gaussian with the radius as its standard deviation
// and the edges repeated; a radius or intensity of 0 leaves the image as it is.
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIPixelFilters.h"
#include "platform/imagekit/GaussianBlur.h"

namespace {

class CIUnsharpMask : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef in = InputImage();
    const double radius = InputNumber("inputRadius", 2.5);
    const double intensity = InputNumber("inputIntensity", 0.5);
    if (!in || !in->pixels() || !(radius > 0) || intensity == 0 || !std::isfinite(intensity))
      return in;
    const Picture& src = *in->pixels();
    PictureRef out = ImageKit::GaussianBlurPicture(src, radius);
    // Fixed point in 1/256; the clamp keeps a huge intensity from overflowing.
    const int k = static_cast<int>(std::lround(std::clamp(intensity, -1000.0, 1000.0) * 256));
    const ImageKit::ReadableRows s(src);
    const ImageKit::WritableRows o(*out);
    const int w = src.Width();
    ParallelRows(src.Height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const Pixel32* a = s[y];
        Pixel32* b = o[y];
        for (int x = 0; x < w; ++x) {
          auto ch = [&](int sc, int bc) { return clamp255(sc + ((k * (sc - bc) + 128) >> 8)); };
          b[x] = makePixel(ch(red(a[x]), red(b[x])), ch(green(a[x]), green(b[x])),
                           ch(blue(a[x]), blue(b[x])));
        }
      }
    });
    CIImageRef result = CIImage::FromPicture(out, in->originX(), in->originY());
    return in->clamped() ? CIImage::Clamped(result) : result;
  }
};

const bool registered =
    CIFilter::Register("CIUnsharpMask", [] { return std::make_shared<CIUnsharpMask>(); });

} // namespace
