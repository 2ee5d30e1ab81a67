#include "effects/color/EffectModuleOverBurn.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"

void EffectModuleOverBurn::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture);
  // Color Dodge, Color Burn, Overlay, each on what the pass before left.
  for (int32_t mode : {6, 7, 3}) {
    PictureRef blended = SharedZevevadOzevaru::Blend(picture, picture, mode, Strength);
    picture->graphics().DrawPicture(*blended, 0, 0);
  }
}

void EffectModuleOverBurn::init() {
  auto slider = EffectModuleControl::Create(EffectModuleSharedConstants::kStrength(),
                                            EffectModuleControl::kSlider);
  slider->DrawLine = 0.5f;
  AddControl(slider);
}

void EffectModuleOverBurn::controlValueSet(int32_t, const Variant& value) {
  Strength = static_cast<float>(value.DoubleValue() / 100);
}

Variant EffectModuleOverBurn::controlValueGet(int32_t) {
  return static_cast<double>(Strength) * 100;
}

void EffectModuleOverBurn::settingsSave(DictionaryRef& settings) {
  settings->Value("Strength", Strength);
}

void EffectModuleOverBurn::settingsLoad(const DictionaryRef& settings) {
  Strength = settings->Lookup("Strength", 0.5).SingleValue();
}
