#include "effects/color/GammeEffectModule.h"

#include "platform/imagekit/GammaEffect.h"

GammeEffectModule::GammeEffectModule() {
  settings.Add("1", &Red, 1.0, 1.0f);
  settings.Add("2", &Green, 1.0, 1.0f);
  settings.Add("3", &Blue, 1.0, 1.0f);
  // The slider's 0..100 is a gamma of 0.2..2.2.
  settings.Slider("Red", SettingsTable::Scaled(&Red, 50, -0.2));
  settings.Slider("Green", SettingsTable::Scaled(&Green, 50, -0.2));
  settings.Slider("Blue", SettingsTable::Scaled(&Blue, 50, -0.2));
}

void GammeEffectModule::init() {
  ID = kModuleID;
  Name = "Gamma";
  TabledModule::init();
}

void GammeEffectModule::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  GammaEffect gamma;
  gamma.Red = Red;
  gamma.Green = Green;
  gamma.Blue = Blue;
  // A gamma outside the kit's range (only stored settings give one) changes nothing.
  gamma.ApplyInPlace(picture);
}
