#include "effects/color/EffectModuleInterlace.h"

#include <algorithm>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

EffectModuleInterlace::EffectModuleInterlace() {
  settings.Add("LineCount", &LineCount, 0, 0);
  settings.CheckBox(&kSmallLines,
                    {[this] { return Variant(LineCount == 1); },
                     [this](const Variant& v) { LineCount = v.BooleanValue() ? 1 : 0; }});
  settings.EveryIndexIsTheRow();
}

std::vector<ImageKit::RowBand> EffectModuleInterlace::Bands(int32_t lineCount, int height) {
  double s = 0;
  int n = 0;
  if (lineCount == 0) {
    s = std::max(height / 100.0, 1.0);
    n = 100;
  } else if (lineCount == 1) {
    s = std::max(height / 500.0, 1.0);
    n = 500;
  }
  const double q = s / 4;
  std::vector<ImageKit::RowBand> bands;
  // The rectangles' fields are single precision.
  const float fq = static_cast<float>(q);
  for (int k = 0; k <= n; k += 2) {
    const int y = SafeInt(k * s);
    bands.push_back({static_cast<double>(y), fq, 0.5});
    bands.push_back({static_cast<float>(y + 3 * q), fq, 0.5});
    bands.push_back({static_cast<float>(y + q), static_cast<float>(2 * q), 1.0});
  }
  return bands;
}

void EffectModuleInterlace::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  ImageKit::FillRowBands(p, Bands(LineCount, p.Height()), makePixel(0, 0, 0));
}
