// "Hue & Saturation": turns every hue around the colour circle and raises or
// lowers the saturation; a lightness comes only from stored settings.
#pragma once

#include <memory>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/HueSaturation.h"

class EffectModuleHueSaturation : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "54C1C97D-7E93-0C8F-9426-C6CFE7B2927A";
  static PD_LOCALIZED(kEffectModuleHueSaturationName,
                      "EffectModuleHueSaturation.kEffectModuleHueSaturationName",
                      "Hue & Saturation");
  static PD_LOCALIZED(kHue, "EffectModuleHueSaturation.kHue", "Hue:");
  static PD_LOCALIZED(kSaturation, "EffectModuleHueSaturation.kSaturation", "Saturation:");

  // Degrees, percent and percent; all three at 1 leave the picture untouched.
  int32_t Hue = 0;
  int32_t Saturation = 1;
  int32_t Lightness = 1;
  // Made at the first apply that does work, kept for the module's life.
  std::unique_ptr<HueSaturation> hueyMangler;

  EffectModuleHueSaturation();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleHueSaturationName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
