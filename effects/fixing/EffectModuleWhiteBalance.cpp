#include "effects/fixing/EffectModuleWhiteBalance.h"

#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

using SharedZevevadOzevaru::ClampValue;

EffectModuleWhiteBalance::EffectModuleWhiteBalance() {
  settings.Add("Temperature", &Temperature, 5000, 5000);
  // 0..100 covers 25..25525 in steps of 255, in 32-bit integer arithmetic.
  settings.Slider(&kTemperature,
                  {[this] { return Variant(Temperature / 255.0); },
                   [this](const Variant& v) {
                     Temperature =
                         static_cast<int32_t>(static_cast<uint32_t>(v.IntegerValue()) * 255u + 25u);
                   }},
                  0.227f);
}

std::array<std::array<int, 256>, 3> EffectModuleWhiteBalance::Tables(int32_t temperature) {
  std::array<std::array<int, 256>, 3> tables{};
  const double b = temperature == 0 ? 0 : 1000000 / static_cast<double>(temperature) - 200;
  const double k[3] = {b * (-0.2) / 100, b * (-0.02) / 100, b * 0.25 / 100};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i)
      tables[c][i] = ClampValue(SafeInt(i + k[c] * i));
  return tables;
}

void EffectModuleWhiteBalance::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  const auto t = Tables(Temperature);
  Deref(picture).rgbSurface().Transform(t[0], t[1], t[2]);
}
