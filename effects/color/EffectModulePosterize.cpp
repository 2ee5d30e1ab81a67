#include "effects/color/EffectModulePosterize.h"

#include <algorithm>
#include <cmath>

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

EffectModulePosterize::EffectModulePosterize() {
  // Written as "Levels", read as "levels"; loading without it gives the finest step.
  settings.Add("Levels", &Levels, 255, 16).ReadAs("levels");
  settings.Slider(
      &EffectModuleSharedConstants::kStrength,
      {[this] { return Variant(Levels / 2.55); },
       [this](const Variant& v) { Levels = SafeInt(std::max(v.DoubleValue() * 2.55, 8.5)); }});
  settings.EveryIndexIsTheRow();
}

int32_t EffectModulePosterize::Step(int32_t levels) {
  return std::max(1, SafeInt(255.0 / (static_cast<double>(levels) / 8.5)));
}

std::array<int, 256> EffectModulePosterize::Table(int32_t levels) {
  const double step = Step(levels);
  std::array<int, 256> table{};
  for (int i = 0; i < 256; ++i)
    table[i] = SharedZevevadOzevaru::ClampValue(SafeInt(std::floor(i / step) * step));
  return table;
}

void EffectModulePosterize::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture).rgbSurface().Transform(Table(Levels));
}

void EffectModulePosterize::settingsLoad(const DictionaryRef& d) {
  TabledModule::settingsLoad(d);
  // No step can be made from nothing or less: such a value takes the reset value.
  if (Levels <= 0)
    Levels = 16;
}
