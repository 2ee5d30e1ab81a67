// "Auto Levels": each colour channel's range on a reduced copy, less its
// rarest levels, stretched to 0..255 with a table of its own.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class EffectModuleAutoLevels : public effectModule {
public:
  static constexpr const char* kModuleID = "0E689855-F4E8-FCC3-AC7B-1E502A2B8095";
  static PD_LOCALIZED(EffectModuleAutoLevelsName,
                      "EffectModuleAutoLevels.EffectModuleAutoLevelsName", "Auto Levels");

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return EffectModuleAutoLevelsName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void CacheReset() override {}

private:
  void calculateAutoLevels(const Picture& picture);

  // Found by the last measurement.
  int32_t greenChannelMax = 0, greenChannelMin = 0;
  int32_t redChannelMax = 0, redChannelMin = 0;
  int32_t blueChannelMax = 0, blueChannelMin = 0;
};
