// "Exposure": the shared exposure curve, which lifts or lowers the tones
// most at a third of the scale and keeps black and white.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleExposure : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "3237324B-C5C6-997D-40B1-DFC3C16BAEB2";
  static PD_LOCALIZED(kEffectModuleExposure, "EffectModuleExposure.kEffectModuleExposure",
                      "Exposure");
  static PD_LOCALIZED(kExposure, "EffectModuleExposure.kExposure", "Exposure:");

  // 0 leaves the photo; the slider covers -20..20.
  double Power = 0.0;

  EffectModuleExposure();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleExposure(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
