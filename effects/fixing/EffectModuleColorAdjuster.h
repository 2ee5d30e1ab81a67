// "Color Balance": a gain for each of red, green and blue, with a "Select
// Pixel" button that changes nothing.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleColorAdjuster : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "3D1813CB-F7BA-4CB7-CA79-560F15DCE47B";
  static PD_LOCALIZED(kColorAdjustmentName, "EffectModuleColorAdjuster.kColorAdjustmentName",
                      "Color Balance");
  static PD_LOCALIZED(kRed, "EffectModuleColorAdjuster.kRed", "Red:");
  static PD_LOCALIZED(kGreen, "EffectModuleColorAdjuster.kGreen", "Green:");
  static PD_LOCALIZED(kBlue, "EffectModuleColorAdjuster.kBlue", "Blue:");
  static PD_LOCALIZED(kSelect, "EffectModuleColorAdjuster.kSelect", "Select Pixel");

  // 1 keeps a channel, 0 removes it, 2 doubles it.
  float Red = 1.0f;
  float Green = 1.0f;
  float Blue = 1.0f;

  EffectModuleColorAdjuster();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kColorAdjustmentName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
