// Flip: mirrors the stack picture in place, left to right, top to bottom or both.
#pragma once

#include <memory>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/FlipEffect.h"

class EffectModuleFlip : public TabledModule<> {
public:
  static constexpr const char* kID = "26D1E39D-9DB6-4458-0001-5DB554AFEE5B";
  static PD_LOCALIZED(kEffectModuleFlipName, "EffectModuleFlip.kEffectModuleFlipName", "Flip");
  static PD_LOCALIZED(kDirection, "EffectModuleFlip.kDirection", "Direction:");
  static PD_LOCALIZED(kHorizontally, "EffectModuleFlip.kHorizontally", "Horizontally");
  static PD_LOCALIZED(kVertically, "EffectModuleFlip.kVertically", "Vertically");
  static PD_LOCALIZED(kBoth, "EffectModuleFlip.kBoth", "Both");

  EffectModuleFlip();

  // Made at the first render and kept.
  std::unique_ptr<FlipEffect> FlipperTheDolphin;
  // 0 horizontally, 1 vertically, 2 both.
  int32_t Direction = 0;

protected:
  std::string getName() override { return kEffectModuleFlipName(); }
  std::string getID() override { return kID; }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
