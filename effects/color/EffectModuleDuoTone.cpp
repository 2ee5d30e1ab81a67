#include "effects/color/EffectModuleDuoTone.h"

#include "effects/color/ColorCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/imagekit/TwoToneSplit.h"

void EffectModuleDuoTone::init() {
  AddControl(EffectModuleControl::Create(ColorCaptions::kDark(), EffectModuleControl::kColorWell));
  AddControl(EffectModuleControl::Create(ColorCaptions::kLight(), EffectModuleControl::kColorWell));
  auto slider = EffectModuleControl::Create(EffectModuleSharedConstants::kThreshold(),
                                            EffectModuleControl::kSlider);
  slider->DrawLine = 0.5f;
  AddControl(slider);
}

void EffectModuleDuoTone::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  // The exposure curve and the split in one pass over the pixels.
  ImageKit::TwoToneSplitInPlace(Deref(picture), SharedZevevadOzevaru::ExposureMap(Threshold),
                                darkTone.ToPixel(), lightTone.ToPixel());
}

void EffectModuleDuoTone::settingsSave(DictionaryRef& settings) {
  settings->Value("darkTone", darkTone);
  settings->Value("lightTone", lightTone);
  settings->Value("Threshold", Threshold);
}

void EffectModuleDuoTone::settingsLoad(const DictionaryRef& settings) {
  darkTone = settings->Lookup("darkTone", RGB(0, 0, 0)).ColorValue();
  lightTone = settings->Lookup("lightTone", RGB(255, 255, 255)).ColorValue();
  Threshold = settings->Lookup("Threshold", 0.5).SingleValue();
}

void EffectModuleDuoTone::settingsReset() {
  darkTone = RGB(0, 0, 0);
  lightTone = RGB(255, 255, 255);
  Threshold = 0.5f;
}

Variant EffectModuleDuoTone::controlValueGet(int32_t index) {
  switch (index) {
  case 0:
    return darkTone;
  case 1:
    return lightTone;
  case 2:
    return (static_cast<double>(Threshold) + 20) * 2.5;
  default:
    return Variant();
  }
}

void EffectModuleDuoTone::controlValueSet(int32_t index, const Variant& value) {
  if (index == 0)
    darkTone = value.ColorValue();
  if (index == 1)
    lightTone = value.ColorValue();
  if (index == 2)
    Threshold = static_cast<float>(value.DoubleValue() / 2.5 - 20);
}
