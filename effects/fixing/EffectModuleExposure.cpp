#include "effects/fixing/EffectModuleExposure.h"

#include "engine/SharedZevevadOzevaru.h"

EffectModuleExposure::EffectModuleExposure() {
  settings.Add("Power", &Power, 1.0, 0.0);
  settings.Slider(&kExposure, SettingsTable::Scaled(&Power, 2.5, 20), 0.5f);
}

void EffectModuleExposure::ApplyEffect(PictureRef picture, double, ProcessorContainer&) {
  SharedZevevadOzevaru::Exposure(picture, Power);
}
