// "Levels": input black and white points and output black and white points
// folded into one tone table; while selected, a brightness histogram of the
// preview in the overlay's bottom-right corner.
#pragma once

#include <array>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleLevels : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-B3AC-4C8A-146F-1F804A5B9B06";
  static PD_LOCALIZED(kEffectModuleLevelsName, "EffectModuleLevels.kEffectModuleLevelsName",
                      "Levels");
  static PD_LOCALIZED(kIn, "EffectModuleLevels.kIn", "In");
  static PD_LOCALIZED(kOut, "EffectModuleLevels.kOut", "Out");
  // Shown by Duo Tone.
  static PD_LOCALIZED(kDark, "EffectModuleLevels.kDark", "Black:");
  static PD_LOCALIZED(kLight, "EffectModuleLevels.kLight", "White:");

  // Levels 0..255, neither limited nor ordered.
  int32_t Highlights = 255;
  int32_t Shadows = 0;
  int32_t OutBlack = 0;
  int32_t OutWhite = 255;

  EffectModuleLevels();

  // Levels at or below shadows give outBlack; the ramp rises by
  // (outWhite - outBlack) / (highlights - shadows) and stops at outWhite. Equal
  // input points make a step: outBlack up to the point, outWhite above it.
  static std::array<int, 256> Table(int32_t highlights, int32_t shadows, int32_t outBlack,
                                    int32_t outWhite);
  // The histogram box of the picture drawn into a rectangle of the same picture.
  static void DrawHistogram(PictureRef& picture, int32_t x, int32_t y, int32_t width,
                            int32_t height);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleLevelsName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void PostProcess(PictureRef& picture, double scale) override;
};
