// Split Toned: the shadows tinted in one colour and the highlights in
// another, crossing over through the middle tones by the photo's lightness.
#pragma once

#include "engine/TabledModule.h"

class SplitTonedEffectModule : public TabledModule<> {
public:
  static constexpr const char* kID = "A8A92AA1-F48D-4D1E-9A87-F760E2DCE754";
  // A fixed text in every language.
  static constexpr const char* kName = "Split Toned";

  SplitTonedEffectModule();

  Color darkerColor;
  Color lighterColor;

protected:
  // Puts a new picture into the container.
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
