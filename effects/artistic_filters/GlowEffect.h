// Glow: a blurred copy of the photo laid over it in screen mode, so that the
// light parts bleed softly into their surroundings.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class GlowEffect : public TabledModule<> {
public:
  static constexpr const char* kID = "2E1A6181-06F3-40B9-8B4C-1FF304E8D30A";
  static PD_LOCALIZED(kGlowEffectName, "GlowEffect.kGlowEffectName", "Glow");
  static PD_LOCALIZED(kIntensity, "GlowEffect.kIntensity", "Intensity");

  GlowEffect();

  // The blur radius in pixels at render scale 1.
  int32_t Glow = 0;
  // The opacity of the blurred copy, 0 to 1; stored as its percentage.
  float Intensity = 0;

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
