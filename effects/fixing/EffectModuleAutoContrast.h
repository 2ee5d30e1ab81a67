// "Auto Contrast": the brightness range of a reduced copy, less its rarest
// levels, stretched to 0..255 with one table for red, green and blue.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class EffectModuleAutoContrast : public effectModule {
public:
  static constexpr const char* kModuleID = "07F7CED1-1E2B-A9BC-DDBD-921224317768";
  static PD_LOCALIZED(EffectModuleAutoContrastName,
                      "EffectModuleAutoContrast.EffectModuleAutoContrast", "Auto Contrast");

  // Found by the last measurement.
  int32_t minLevel = 0;
  int32_t maxLevel = 0;

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return EffectModuleAutoContrastName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void CacheReset() override {}

private:
  void calculateAutoLevels(const Picture& picture);
};
