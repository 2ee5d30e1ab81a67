#include "effects/color/EffectModuleColorize.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

EffectModuleColorize::EffectModuleColorize() {
  // Loading without a colour gives an orange, a reset a pink.
  settings.Add("useColor", &useColor, RGB(255, 128, 0), RGB(255, 0, 128));
  settings.Add("ShiftInstead", &ShiftInstead, false, false);
  settings.ColorWell(&EffectModuleSharedConstants::kColor, SettingsTable::Direct(&useColor));
  settings.CheckBox(&kColorShiftName, SettingsTable::Direct(&ShiftInstead));
}

std::array<int, 256> EffectModuleColorize::Table(int component, bool shift) {
  std::array<int, 256> table{};
  const double fraction = component / 255.0;
  for (int i = 0; i < 256; ++i)
    table[i] = SharedZevevadOzevaru::ClampValue(shift ? i + component : SafeInt(fraction * i));
  return table;
}

void EffectModuleColorize::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!picture)
    return;
  picture->rgbSurface().Transform(Table(useColor.Red, ShiftInstead),
                                  Table(useColor.Green, ShiftInstead),
                                  Table(useColor.Blue, ShiftInstead));
}
