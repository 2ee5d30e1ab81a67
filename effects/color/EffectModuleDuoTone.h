// "Duo Tone": every pixel becomes a dark or a light colour, split at the
// value 0.5 after an exposure curve that the threshold slider sets.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class EffectModuleDuoTone : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-B14F-1B2D-4590-F6C1B320F535";
  static PD_LOCALIZED(kEffectModuleDuoTone, "EffectModuleDuoTone.kEffectModuleDuoTone", "Duo Tone");

  Color darkTone = RGB(0, 0, 0);
  Color lightTone = RGB(255, 255, 255);
  // Exposure before the split, -20..20 from the slider; above 0 gives more light pixels.
  float Threshold = 0;

  EffectModuleDuoTone();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleDuoTone(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
