// Noise Generator: a grain of colour (or grey) noise laid over the photo in
// soft light, mixed in by the strength. The noise is fixed on the
// document's full-size pixel grid and reduced to the picture being rendered,
// so the preview shows the full-size grain, smaller.
#pragma once

#include "engine/CIEffectModule.h"
#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class NoiseGeneratorModule : public TabledModule<CIEffectModule> {
public:
  static constexpr const char* kID = "4EFC7C0C-91D3-4403-81C4-352C279A57AD";
  static PD_LOCALIZED(kNoiseGeneratorName, "NoiseGeneratorModule.kNoiseGeneratorName",
                      "Noise Generator");

  NoiseGeneratorModule();

  bool GreyScale = false;
  // The noisy result's share, 0 to 1; 0 or less leaves the photo.
  float Strength = 0;

protected:
  void init() override;
  CIImageRef ApplyCIEffect(CIImageRef image, double scale, ProcessorContainer& container) override;
};
