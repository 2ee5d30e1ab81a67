#include "effects/color/VibrancyEffectModule.h"

#include "engine/CITools.h"

void VibrancyEffectModule::init() {
  ID = kModuleID;
  Name = kVibrancyEffectModuleName();
  AddControl(
      EffectModuleControl::Create(kVibrancyEffectModuleName(), EffectModuleControl::kSlider));
}

Variant VibrancyEffectModule::controlValueGet(int32_t) {
  return (static_cast<double>(Vibrance) + 1) * 50;
}

void VibrancyEffectModule::controlValueSet(int32_t, const Variant& value) {
  Vibrance = static_cast<float>(value.DoubleValue() / 50 - 1);
}

void VibrancyEffectModule::settingsLoad(const DictionaryRef& settings) {
  // Every saved dictionary holds the key; one without it takes the reset value.
  Vibrance = settings->Lookup("01", 0.0).SingleValue();
}

void VibrancyEffectModule::settingsSave(DictionaryRef& settings) {
  settings->Value("01", Vibrance);
}

CIImageRef VibrancyEffectModule::ApplyCIEffect(CIImageRef image, double, ProcessorContainer&) {
  return CITools::Vibrance(image, Vibrance);
}
