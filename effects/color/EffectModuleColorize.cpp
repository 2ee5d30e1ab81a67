#include "effects/color/EffectModuleColorize.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/RGBSurface.h"
#include "platform/framework/Text.h"

std::array<int, 256> EffectModuleColorize::Table(int component, bool shift) {
  std::array<int, 256> table{};
  const double fraction = component / 255.0;
  for (int i = 0; i < 256; ++i)
    table[i] = SharedZevevadOzevaru::ClampValue(shift ? i + component : SafeInt(fraction * i));
  return table;
}

void EffectModuleColorize::init() {
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kColor(),
                                         EffectModuleControl::kColorWell));
  AddControl(EffectModuleControl::Create(kColorShiftName(), EffectModuleControl::kCheckBox));
}

void EffectModuleColorize::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (!picture)
    return;
  picture->rgbSurface().Transform(Table(useColor.Red, ShiftInstead),
                                  Table(useColor.Green, ShiftInstead),
                                  Table(useColor.Blue, ShiftInstead));
}

void EffectModuleColorize::settingsSave(DictionaryRef& settings) {
  settings->Value("useColor", useColor);
  settings->Value("ShiftInstead", ShiftInstead);
}

void EffectModuleColorize::settingsLoad(const DictionaryRef& settings) {
  useColor = settings->Lookup("useColor", RGB(255, 128, 0)).ColorValue();
  ShiftInstead = settings->Lookup("ShiftInstead", false).BooleanValue();
}

void EffectModuleColorize::settingsReset() {
  useColor = RGB(255, 0, 128);
  ShiftInstead = false;
}

Variant EffectModuleColorize::controlValueGet(int32_t index) {
  switch (index) {
  case 0:
    return useColor;
  case 1:
    return ShiftInstead;
  default:
    return Variant();
  }
}

void EffectModuleColorize::controlValueSet(int32_t index, const Variant& value) {
  if (index == 0)
    useColor = value.ColorValue();
  if (index == 1)
    ShiftInstead = value.BooleanValue();
}
