#include "effects/color/EffectModuleChannelContrast.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

EffectModuleChannelContrast::EffectModuleChannelContrast() {
  settings.Add("redContrast", &redContrast, 1.0, 1.0f);
  settings.Add("greenContrast", &greenContrast, 1.0, 1.0f);
  settings.Add("blueContrast", &blueContrast, 1.0, 1.0f);
  settings.Slider(&kRed, SettingsTable::Scaled(&redContrast, 50), 0.5f);
  settings.Slider(&kGreen, SettingsTable::Scaled(&greenContrast, 50), 0.5f);
  settings.Slider(&kBlue, SettingsTable::Scaled(&blueContrast, 50), 0.5f);
}

std::array<int, 256> EffectModuleChannelContrast::Table(float factor) {
  const double k = factor;
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = SharedZevevadOzevaru::ClampValue(SafeInt(((i / 255.0 - 0.5) * k + 0.5) * 255));
  return table;
}

void EffectModuleChannelContrast::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture).rgbSurface().Transform(Table(redContrast), Table(greenContrast),
                                        Table(blueContrast));
}
