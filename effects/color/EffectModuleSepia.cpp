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

EffectModuleSepia::EffectModuleSepia() {
  // Loading without a strength gives the full tone, a reset 0.3.
  settings.Add("Strength", &Strength, 1.0, 0.3f);
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Scaled(&Strength, 100));
  settings.EveryIndexIsTheRow();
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
