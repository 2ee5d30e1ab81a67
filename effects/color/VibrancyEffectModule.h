// "Vibrance": the Core Image vibrance filter with one amount slider. The
// catalogue leaves it out where the system has no such filter.
#pragma once

#include "engine/CIEffectModule.h"
#include "platform/framework/Localization.h"

class VibrancyEffectModule : public CIEffectModule {
public:
  static constexpr const char* kModuleID = "46928EBA-6D19-42FB-87E5-3D6D4BCBC8ED";
  static PD_LOCALIZED(kVibrancyEffectModuleName, "VibrancyEffectModule.kVibrancyEffectModuleName",
                      "Vibrance")

      // The filter's amount, -1..1; 0 is the middle of the slider.
      float Vibrance = 0;

protected:
  void init() override;
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;
  void settingsReset() override { Vibrance = 0; }
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsSave(DictionaryRef& settings) override;
  CIImageRef ApplyCIEffect(CIImageRef image, double scale, ProcessorContainer& container) override;
};
