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
    PictureRef maskPixels = mask->pixels() ? mask->PixelsFor(pair.extent) : nullptr;
    const int constant =
        std::clamp(static_cast<int>(std::lround(mask->constantColor()[0] * 255)), 0, 255);
    return CIPixelFilters::Placed(mix(*pair.input, *pair.background, constant, maskPixels.get()),
                                  pair.extent);
  }

private:
  // fg * m + bg * (1 - m) per channel, m (0..255) from mask or constant.
  static PictureRef mix(const Picture& fg, const Picture& bg, int constant, const Picture* mask) {
    PictureRef out = ImageKit::NewKitPicture(bg.Width(), bg.Height());
    const ImageKit::ReadableRows f(fg), b(bg);
    const std::optional<ImageKit::ReadableRows> m =
        mask ? std::optional(ImageKit::ReadableRows(*mask)) : std::nullopt;
    const ImageKit::WritableRows o(*out);
    ParallelRows(out->Height(), [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        for (int x = 0; x < out->Width(); ++x) {
          const int a = m ? maskValue((*m)[y][x]) : constant;
          // The mask's white (255) takes the input, so it is maskMix with the roles swapped.
          o[y][x] = maskMixPixel(f[y][x], b[y][x], 255 - a);
        }
    });
    return out;
  }
};

const bool registered =
    CIFilter::Register("CIBlendWithMask", [] { return std::make_shared<CIBlendWithMask>(); });

} // namespace
