// Water Drops: round drops that magnify the picture beneath them, drawn by
// the plug-in operation; the largest drop follows the render scale, the
// number of drops does not.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleWaterdrops : public TabledModule<> {
public:
  static constexpr const char* kID = "7FFFFFFF-6EDA-E3AC-9108-9A3086CD24E7";
  static PD_LOCALIZED(kEffectWaterdropsName, "EffectModuleWaterdrops.kEffectWaterdropsName",
                      "Water Drops");
  // What the operation accepts: the scaled size and the count are kept inside it.
  static constexpr int32_t kSmallestDrop = 2, kLargestDrop = 100, kMostDrops = 1000;

  EffectModuleWaterdrops();

  // The largest drop's diameter in pixels at render scale 1.
  int32_t DropSize = 0;
  int32_t DropCount = 0;

protected:
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectWaterdropsName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
