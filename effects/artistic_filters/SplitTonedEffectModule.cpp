#include "effects/artistic_filters/SplitTonedEffectModule.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ParallelRows.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/DesaturateEffect.h"
#include "platform/imagekit/KitKernels.h"
#include "platform/imagekit/KitPictures.h"

namespace {

constexpr int kNormal = 0, kLuminosity = 15;
// Rows toned together: their pictures stay in a core's cache.
constexpr int kBandRows = 8;

PictureRef flat(int w, int h, const Color& c) {
  PictureRef p = Picture::Create(w, h);
  p->image().fill(c.ToPixel());
  return p;
}

} // namespace

SplitTonedEffectModule::SplitTonedEffectModule() {
  // No load default: a stored stack without the keys takes the reset colours.
  settings.Add("01", &darkerColor, Variant(), Color(0x00, 0x00, 0x80));
  settings.Add("02", &lighterColor, Variant(), Color(0xFF, 0xED, 0xB9));
  settings.ColorWell("Darker:", SettingsTable::Direct(&darkerColor));
  settings.ColorWell("Lighter:", SettingsTable::Direct(&lighterColor));
}

void SplitTonedEffectModule::init() {
  Name = kName;
  ID = kID;
  TabledModule::init();
}

void SplitTonedEffectModule::ApplyEffect(PictureRef, double, ProcessorContainer& container) {
  const Picture& p = Deref(container.picture);
  if (!ImageKit::AcceptsDepth(p))
    return;
  const int w = p.Width(), h = p.Height();
  // Every step works pixel by pixel, so a few rows at a time go through all
  // of them while they are in the cache; the result is the same.
  PictureRef result = ImageKit::NewKitPicture(w, h);
  const ImageKit::WritableRows out(*result);
  ParallelRows(
      h,
      [&](int begin, int end) {
        for (int y = begin; y < end; y += kBandRows) {
          const int rows = std::min(kBandRows, end - y);
          const PictureRef band = ImageKit::CopyPixels(p, 0, y, w, rows);
          const PictureRef grey = ImageKit::DesaturatePicture(*band);
          // The grey photo's brightness in each colour's hue and saturation.
          const PictureRef dark =
              ImageKit::BlendPicture(*flat(w, rows, darkerColor), *grey, kLuminosity, 1.0);
          const PictureRef light =
              ImageKit::BlendPicture(*flat(w, rows, lighterColor), *grey, kLuminosity, 1.0);
          // Through the grey as a mask: black takes the dark tint, white the light one.
          const PictureRef toned = ImageKit::BlendPicture(*light, *dark, kNormal, 1.0, grey.get());
          const ImageKit::ReadableRows from(*toned);
          for (int r = 0; r < rows; ++r)
            std::memcpy(out[y + r], from[r], static_cast<size_t>(w) * sizeof(Pixel32));
        }
      },
      kBandRows);
  container.picture = result;
}
