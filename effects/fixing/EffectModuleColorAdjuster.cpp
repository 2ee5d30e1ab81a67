#include "effects/fixing/EffectModuleColorAdjuster.h"

#include <array>

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

EffectModuleColorAdjuster::EffectModuleColorAdjuster() {
  settings.Add("Blue", &Blue, 1.0, 1.0);
  settings.Add("Green", &Green, 1.0, 1.0);
  settings.Add("Red", &Red, 1.0, 1.0);
  settings.Slider(&kRed, SettingsTable::Scaled(&Red, 50), 0.5f);
  settings.Slider(&kGreen, SettingsTable::Scaled(&Green, 50), 0.5f);
  settings.Slider(&kBlue, SettingsTable::Scaled(&Blue, 50), 0.5f);
  settings.Button("", {[] { return Variant(kSelect()); }, nullptr});
}

void EffectModuleColorAdjuster::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  auto table = [](float gain) {
    std::array<int, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = SharedZevevadOzevaru::ClampValue(SafeInt(i * static_cast<double>(gain)));
    return t;
  };
  Deref(picture).rgbSurface().Transform(table(Red), table(Green), table(Blue));
}
