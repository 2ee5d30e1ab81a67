#include "effects/color/BleachedEffect.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/framework/Exceptions.h"
#include "platform/imagekit/BlendEffect.h"
#include "platform/imagekit/ContrastStretchEffect.h"
#include "platform/imagekit/DesaturateEffect.h"

BleachedEffect::BleachedEffect() {
  settings.Add("01", &Strength, 100, 100);
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Direct(&Strength));
  settings.EveryIndexIsTheRow();
}

void BleachedEffect::init() {
  Name = kBleachedEffectName();
  ID = kModuleID;
  TabledModule::init();
}

void BleachedEffect::ApplyEffect(PictureRef, double, ProcessorContainer& container) {
  const Picture& input = Deref(container.picture);
  // Each step's picture goes once the next has it.
  PictureRef bleached;
  {
    const PictureRef grey = ImageKit::DesaturatePicture(input);
    PictureRef screened = ImageKit::BlendPicture(input, *grey, 2, 1.0);
    screened = ImageKit::BlendPicture(*screened, *grey, 2, 1.0);
    bleached = ImageKit::ContrastStretchPicture(*screened);
  }
  container.picture = ImageKit::BlendPicture(input, *bleached, 0, Strength / 100.0);
}
