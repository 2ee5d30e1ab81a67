#include "effects/color/GammeEffectModule.h"

#include "platform/imagekit/GammaEffect.h"

void GammeEffectModule::init() {
  ID = kModuleID;
  Name = "Gamma";
  for (const char* caption : {"Red", "Green", "Blue"})
    AddControl(EffectModuleControl::Create(caption, EffectModuleControl::kSlider));
}

void GammeEffectModule::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  GammaEffect gamma;
  gamma.Red = Red;
  gamma.Green = Green;
  gamma.Blue = Blue;
  // A gamma outside the kit's range (only stored settings give one) changes nothing.
  gamma.ApplyInPlace(picture);
}

void GammeEffectModule::settingsSave(DictionaryRef& settings) {
  settings->Value("1", Red);
  settings->Value("2", Green);
  settings->Value("3", Blue);
}

void GammeEffectModule::settingsLoad(const DictionaryRef& settings) {
  Red = settings->Lookup("1", 1.0).SingleValue();
  Green = settings->Lookup("2", 1.0).SingleValue();
  Blue = settings->Lookup("3", 1.0).SingleValue();
}

float* GammeEffectModule::gamma(int32_t index) {
  switch (index) {
  case 0:
    return &Red;
  case 1:
    return &Green;
  case 2:
    return &Blue;
  default:
    return nullptr;
  }
}

Variant GammeEffectModule::controlValueGet(int32_t index) {
  const float* g = gamma(index);
  return g ? Variant((static_cast<double>(*g) - 0.2) * 50) : Variant();
}

void GammeEffectModule::controlValueSet(int32_t index, const Variant& value) {
  if (float* g = gamma(index))
    *g = static_cast<float>(value.DoubleValue() / 50 + 0.2);
}
