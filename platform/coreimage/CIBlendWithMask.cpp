// "CIBlendWithMask": the input where the mask is white, the background where
// it is black, the linear mix between (the mask's grey is its red channel).
#include "platform/coreimage/CIFilter.h"
#include "platform/coreimage/CIPixelFilters.h"

namespace {

class CIBlendWithMask : public CIFilter {
protected:
  CIImageRef Output() const override {
    CIImageRef mask = InputImage("inputMaskImage");
    CIPixelFilters::Pair pair;
    if (!mask || !CIPixelFilters::Render(InputImage(), InputImage("inputBackgroundImage"), pair))
      return nullptr;
    PictureRef out = pair.background; // rendered afresh, so it may be written
    PictureRef maskPixels = mask->pixels() ? mask->RenderRect(pair.extent) : nullptr;
    const int constant =
        std::clamp(static_cast<int>(std::lround(mask->constantColor()[0] * 255)), 0, 255);
    mix(*pair.input, *out, constant, maskPixels.get());
    return CIPixelFilters::Placed(out, pair.extent);
  }

private:
  // out = fg * m + out * (1 - m) per channel, m (0..255) from mask or constant.
  static void mix(const Picture& fg, Picture& out, int constant, const Picture* mask) {
    const ImageKit::ReadableRows f(fg);
    const std::optional<ImageKit::ReadableRows> m =
        mask ? std::optional(ImageKit::ReadableRows(*mask)) : std::nullopt;
    const ImageKit::WritableRows o(out);
    ParallelRows(out.Height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        for (int x = 0; x < out.Width(); ++x) {
          const int a = m ? maskValue((*m)[y][x]) : constant;
          // The mask's white (255) takes the input, so it is maskMix with the roles swapped.
          o[y][x] = maskMixPixel(f[y][x], o[y][x], 255 - a);
        }
    });
  }
};

const bool registered =
    CIFilter::Register("CIBlendWithMask", [] { return std::make_shared<CIBlendWithMask>(); });

} // namespace
