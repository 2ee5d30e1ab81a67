// "Barrel Distortion": radial lens distortion corrected (or added) by the
// plug-ins' distortion object; while selected, a guide grid over the preview.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "plugins/imageops/host/BarrelDistortion.h"

class EffectModuleBarrelDistortion : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "22BEFEB7-2944-6DE5-F57E-DFE98DF1D845";
  static PD_LOCALIZED(kEffectModuleBarrelDistortionName,
                      "EffectModuleBarrelDistortion.kEffectModuleBarrelDistortionName",
                      "Barrel Distortion");
  static PD_LOCALIZED(kDistortion, "EffectModuleBarrelDistortion.kDistortion", "Distortion:");

  // The distortion object; the module sets only its coefficient.
  BarrelDistortionRef nbdf;
  // 0 leaves the picture; around the centre it is scaled by Distortion + 1.
  double Distortion = 0;

  EffectModuleBarrelDistortion();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleBarrelDistortionName(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void PostProcess(PictureRef& picture, double scale) override;
};
