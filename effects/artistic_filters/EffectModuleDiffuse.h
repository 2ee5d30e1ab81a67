// Diffuse: every pixel trades places with, or is averaged with, a random
// partner of its neighbourhood, by the plug-in operation; the distance
// follows the render scale.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleDiffuse : public TabledModule<> {
public:
  static constexpr const char* kID = "4DEE873B-66F0-3E98-B850-11CD1F0AEAF9";
  static PD_LOCALIZED(kEffectModuleDiffuseName, "EffectModuleDiffuse.kEffectModuleDiffuseName",
                      "Diffuse");
  static PD_LOCALIZED(kBlur, "EffectModuleDiffuse.kBlur", "Blur:");

  EffectModuleDiffuse();

  // Scatter distance in pixels at render scale 1.
  int32_t Radius = 0;
  // Averaged with the partner instead of swapped.
  bool Blur = false;

protected:
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectModuleDiffuseName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
