// "Dynamic Range Recovery": a lightened copy laid into the deep shadows and a
// darkened copy into the brightest highlights through blurred masks, the
// result's luminosity stretched, then mixed over the photo by the strength.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class HDRRecovery : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "D677C868-22A6-4361-BF97-060C1901FE4E";
  static PD_LOCALIZED(kDynamicRangeRecovery, "HDRRecovery.kDynamicRangeRecovery",
                      "Dynamic Range Recovery");

  // Opacity of the final mix, percent.
  int32_t Strength = 0;
  // The masks' blur radius in pixels of a 640-pixel render (the "Detail" slider).
  int32_t Blur = 0;

  HDRRecovery();

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
