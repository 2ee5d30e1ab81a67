#include "effects/color/EffectModuleHueSaturation.h"

#include "platform/framework/Text.h"

void EffectModuleHueSaturation::init() {
  for (const std::string& caption : {kHue(), kSaturation()}) {
    auto row = EffectModuleControl::Create(caption, EffectModuleControl::kSlider);
    row->DrawLine = 0.5f;
    AddControl(row);
  }
}

void EffectModuleHueSaturation::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  if (Hue == 1 && Saturation == 1 && Lightness == 1)
    return;
  if (!hueyMangler)
    hueyMangler = std::make_unique<HueSaturation>();
  hueyMangler->Hue(0, Hue);
  hueyMangler->Saturation(0, Saturation);
  hueyMangler->Lightness(0, Lightness);
  hueyMangler->Calculate();
  hueyMangler->ApplyInPlace(picture, nullptr);
}

void EffectModuleHueSaturation::settingsSave(DictionaryRef& settings) {
  settings->Value("Hue", Hue);
  settings->Value("Saturation", Saturation);
  settings->Value("Lightness", Lightness);
}

void EffectModuleHueSaturation::settingsLoad(const DictionaryRef& settings) {
  Hue = settings->Lookup("Hue", 1.0).IntegerValue();
  Saturation = settings->Lookup("Saturation", 1.0).IntegerValue();
  Lightness = settings->Lookup("Lightness", 1.0).IntegerValue();
}

Variant EffectModuleHueSaturation::controlValueGet(int32_t index) {
  if (index == 0)
    return (Hue + 180) / 3.6;
  if (index == 1)
    return (Saturation + 200) / 4.0;
  return Variant();
}

void EffectModuleHueSaturation::controlValueSet(int32_t index, const Variant& value) {
  if (index == 0)
    Hue = SafeInt(value.DoubleValue() * 3.6 - 180);
  if (index == 1)
    Saturation = value.IntegerValue() * 4 - 200;
}
