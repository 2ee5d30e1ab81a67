// "Gamma": a separate gamma for each of red, green and blue, one slider each.
// Its name and captions are fixed texts.
#pragma once

#include "engine/TabledModule.h"

class GammeEffectModule : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "D780809F-F3A4-4177-88A1-C85E4CCC1F49";

  // 1 unchanged, above 1 brightens the middle tones, below 1 darkens them.
  float Red = 0;
  float Green = 0;
  float Blue = 0;

  GammeEffectModule();

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
