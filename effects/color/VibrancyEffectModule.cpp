#include "effects/color/VibrancyEffectModule.h"

#include "engine/CITools.h"

VibrancyEffectModule::VibrancyEffectModule() {
  // Every saved dictionary holds "01"; the key has no load default of its
  // own, so one without it takes the reset value.
  settings.Add("01", &Vibrance, Variant(), 0.0f);
  settings.Slider(&kVibrancyEffectModuleName, SettingsTable::Scaled(&Vibrance, 50, 1));
  settings.EveryIndexIsTheRow();
}

void VibrancyEffectModule::init() {
  ID = kModuleID;
  Name = kVibrancyEffectModuleName();
  TabledModule::init();
}

CIImageRef VibrancyEffectModule::ApplyCIEffect(CIImageRef image, double, ProcessorContainer&) {
  return CITools::Vibrance(image, Vibrance);
}
