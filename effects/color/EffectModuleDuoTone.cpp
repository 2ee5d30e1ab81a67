#include "effects/color/EffectModuleDuoTone.h"

#include "effects/color/ColorCaptions.h"
#include "engine/EffectModuleSharedConstants.h"
#include "engine/SharedZevevadOzevaru.h"
#include "platform/framework/Exceptions.h"
#include "platform/imagekit/TwoToneSplit.h"

EffectModuleDuoTone::EffectModuleDuoTone() {
  settings.Add("darkTone", &darkTone, RGB(0, 0, 0), RGB(0, 0, 0));
  settings.Add("lightTone", &lightTone, RGB(255, 255, 255), RGB(255, 255, 255));
  settings.Add("Threshold", &Threshold, 0.5, 0.5f);
  settings.ColorWell(&ColorCaptions::kDark, SettingsTable::Direct(&darkTone));
  settings.ColorWell(&ColorCaptions::kLight, SettingsTable::Direct(&lightTone));
  settings.Slider(&EffectModuleSharedConstants::kThreshold,
                  SettingsTable::Scaled(&Threshold, 2.5, 20), 0.5f);
}

void EffectModuleDuoTone::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  // The exposure curve and the split in one pass over the pixels.
  ImageKit::TwoToneSplitInPlace(Deref(picture), SharedZevevadOzevaru::ExposureMap(Threshold),
                                darkTone.ToPixel(), lightTone.ToPixel());
}
