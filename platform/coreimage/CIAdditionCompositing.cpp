// "CIAdditionCompositing": input plus background per channel, limited to white.
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIPixelFilters.h"

namespace {

class CIAdditionCompositing : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIPixelFilters::Pair pair;
    if (!CIPixelFilters::Render(InputImage(), InputImage("inputBackgroundImage"), pair))
      return nullptr;
    const int w = pair.background->Width(), h = pair.background->Height();
    PictureRef sum = ImageKit::NewKitPicture(w, h);
    const ImageKit::ReadableRows in(*pair.input), under(*pair.background);
    const ImageKit::WritableRows out(*sum);
    ParallelRows(h, [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const Pixel32 *a = in[y], *b = under[y];
        Pixel32* o = out[y];
        for (int x = 0; x < w; ++x)
          o[x] = makePixel(std::min(255, red(a[x]) + red(b[x])),
                           std::min(255, green(a[x]) + green(b[x])),
                           std::min(255, blue(a[x]) + blue(b[x])));
      }
    });
    return CIPixelFilters::Placed(sum, pair.extent);
  }
};

const bool registered = CIFilter::Register(
    "CIAdditionCompositing", [] { return std::make_shared<CIAdditionCompositing>(); });

} // namespace
