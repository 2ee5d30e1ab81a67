#include "effects/fixing/UnsharpmaskModule.h"

#include "engine/EffectModuleSharedConstants.h"
#include "platform/coreimage/CIFilter.h"

UnsharpmaskModule::UnsharpmaskModule() {
  settings.Add("01", &radius, 25, 25);
  settings.Add("02", &intensity, 50, 50);
  settings.Slider(&EffectModuleSharedConstants::kRadius, SettingsTable::Direct(&radius));
  settings.Slider(&EffectModuleSharedConstants::kStrength, SettingsTable::Direct(&intensity));
}

void UnsharpmaskModule::init() {
  Name = "Unsharp Mask";
  ID = kModuleID;
  TabledModule::init();
}

CIImageRef UnsharpmaskModule::ApplyCIEffect(CIImageRef image, double scale, ProcessorContainer&) {
  CIFilterRef f = CIFilter::FilterWithName("CIUnsharpMask");
  if (!f) // a system without the filter leaves the photo as it is
    return image;
  f->SetDefaults();
  f->SetValue("inputImage", image);
  f->SetValue("inputRadius", scale * radius);
  f->SetValue("inputIntensity", intensity / 100.0);
  return f->outputImage();
}
