// "Vibrance": the Core Image vibrance filter with one amount slider. The
// catalogue leaves it out where the system has no such filter.
#pragma once

#include "engine/CIEffectModule.h"
#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class VibrancyEffectModule : public TabledModule<CIEffectModule> {
public:
  static constexpr const char* kModuleID = "46928EBA-6D19-42FB-87E5-3D6D4BCBC8ED";
  static PD_LOCALIZED(kVibrancyEffectModuleName, "VibrancyEffectModule.kVibrancyEffectModuleName",
                      "Vibrance");

  // The filter's amount, -1..1; 0 is the middle of the slider.
  float Vibrance = 0;

  VibrancyEffectModule();

protected:
  void init() override;
  CIImageRef ApplyCIEffect(CIImageRef image, double scale, ProcessorContainer& container) override;
};
