// "Brightness & Contrast": a brightness offset, then a stretch about middle
// grey, folded into one tone table for red, green and blue.
#pragma once

#include <array>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleBrightnessContrast : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-D09E-9F58-95EE-A46B2D22CAC1";
  static PD_LOCALIZED(kEffectModuleBrightnessContrastName,
                      "EffectModuleBrightnessContrast.kEffectModuleBrightnessContrastName",
                      "Brightness & Contrast");
  static PD_LOCALIZED(kBrightness, "EffectModuleBrightnessContrast.kBrightness", "Brightness:");
  static PD_LOCALIZED(kContrast, "EffectModuleBrightnessContrast.kContrast", "Contrast:");

  // 1 leaves the photo as it is; 0 black and 2 white, 0 flat grey and 2 double spread.
  double Brightness = 1.0;
  double Contrast = 1.0;

  EffectModuleBrightnessContrast();
  static std::array<int, 256> Table(double brightness, double contrast);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleBrightnessContrastName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
