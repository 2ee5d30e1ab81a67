#include "effects/color/EffectModuleSepia.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/SepiaEffect.h"

namespace {
// The kit's sepia value the module always uses.
constexpr int32_t kSepiaValue = 50;
} // namespace

void EffectModuleSepia::init() {
  AddControl(EffectModuleControl::Create(EffectModuleSharedConstants::kStrength(),
                                         EffectModuleControl::kSlider));
}

void EffectModuleSepia::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Picture& p = Deref(picture);
  if (Strength < 1.0f) {
    PictureRef toned = ImageKit::SepiaPicture(p, kSepiaValue);
    PictureRef result = ImageKit::BlendPicture(p, *toned, 0, static_cast<double>(Strength));
    p.graphics().DrawPicture(*result, 0, 0);
  } else {
    ImageKit::SepiaInPlace(p, kSepiaValue);
  }
}

void EffectModuleSepia::settingsSave(DictionaryRef& settings) {
  settings->Value("Strength", Strength);
}

void EffectModuleSepia::settingsLoad(const DictionaryRef& settings) {
  Strength = settings->Lookup("Strength", 1.0).SingleValue();
}

Variant EffectModuleSepia::controlValueGet(int32_t) {
  return static_cast<double>(Strength) * 100;
}

void EffectModuleSepia::controlValueSet(int32_t, const Variant& value) {
  Strength = static_cast<float>(value.DoubleValue() / 100);
}
