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
    const ImageKit::ReadableRows in(*pair.input);
    const ImageKit::WritableRows out(*pair.background);
    const int w = pair.background->Width();
    ParallelRows(pair.background->Height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y) {
        const Pixel32* a = in[y];
        Pixel32* b = out[y];
        for (int x = 0; x < w; ++x)
          b[x] = makePixel(std::min(255, red(a[x]) + red(b[x])),
                           std::min(255, green(a[x]) + green(b[x])),
                           std::min(255, blue(a[x]) + blue(b[x])));
      }
    });
    return CIPixelFilters::Placed(pair.background, pair.extent);
  }
};

const bool registered = CIFilter::Register(
    "CIAdditionCompositing", [] { return std::make_shared<CIAdditionCompositing>(); });

} // namespace
