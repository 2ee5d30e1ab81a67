#include "effects/color/EffectModuleOverBurn.h"

#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"

EffectModuleOverBurn::EffectModuleOverBurn() {
  settings.Add("Strength", &Strength, 0.5, 0.5f);
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Scaled(&Strength, 100),
                  0.5f);
  settings.EveryIndexIsTheRow();
}

void EffectModuleOverBurn::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  Deref(picture);
  // Color Dodge, Color Burn, Overlay, each on what the pass before left.
  for (int32_t mode : {6, 7, 3}) {
    PictureRef blended = SharedZevevadOzevaru::Blend(picture, picture, mode, Strength);
    picture->graphics().DrawPicture(*blended, 0, 0);
  }
}
