// "Interlace": dark horizontal scan lines over the photo, spaced by a
// fraction of its height; a check box chooses small lines.
#pragma once

#include <vector>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/RowBands.h"

class EffectModuleInterlace : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "4C386BB9-0C28-4107-7F97-388615A83F8E";
  static PD_LOCALIZED(kEffectInterlaceName, "EffectModuleInterlace.kEffectInterlaceName",
                      "Interlace");
  static PD_LOCALIZED(kSmallLines, "EffectModuleInterlace.kSmallLines", "Small Lines");

  // 0 normal lines (100 steps over the height), 1 small lines (500); other values draw nothing.
  int32_t LineCount = 0;

  EffectModuleInterlace();

  // The bands for a picture of that height: half-transparent black, solid
  // black, half-transparent black per line, a line every second step.
  static std::vector<ImageKit::RowBand> Bands(int32_t lineCount, int height);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectInterlaceName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
