#include "effects/fixing/EffectModuleBrightnessContrast.h"

#include <algorithm>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

using SharedZevevadOzevaru::ClampValue;

EffectModuleBrightnessContrast::EffectModuleBrightnessContrast() {
  settings.Add("Brightness", &Brightness, 1.0, 1.0);
  settings.Add("Contrast", &Contrast, 1.0, 1.0);
  settings.Slider(&kBrightness, SettingsTable::Scaled(&Brightness, 50), 0.5f);
  settings.Slider(&kContrast, SettingsTable::Scaled(&Contrast, 50), 0.5f);
}

std::array<int, 256> EffectModuleBrightnessContrast::Table(double brightness, double contrast) {
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = i;
  if (brightness != 1.0) {
    // Any offset beyond a full swing gives the same table; the limit keeps the sum in range.
    const int offset = std::clamp(SafeInt(brightness * 255 - 255), -512, 512);
    for (int& e : table)
      e = ClampValue(e + offset);
  }
  if (contrast != 1.0)
    for (int& e : table)
      e = ClampValue(SafeInt((((e / 255.0) - 0.5) * contrast + 0.5) * 255));
  return table;
}

void EffectModuleBrightnessContrast::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (Brightness == 1.0 && Contrast == 1.0)
    return;
  Deref(picture).rgbSurface().Transform(Table(Brightness, Contrast));
}
