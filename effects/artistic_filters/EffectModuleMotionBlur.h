// Motion Blur: the photo blurred along a line, round its centre or towards
// it, by the image kit's motion blur. The settings are in pixels of the
// rendered picture, so the preview looks more blurred than the full size.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleMotionBlur : public TabledModule<> {
public:
  static constexpr const char* kID = "3305A849-B86A-A505-407A-ECC1375B21D3";
  static PD_LOCALIZED(kEffectModuleMotionBlurDisplayName,
                      "EffectModuleMotionBlur.kEffectModuleMotionBlurDisplayName", "Motion Blur");
  static PD_LOCALIZED(kBlurNameLinear, "EffectModuleMotionBlur.kBlurNameLinear", "Linear");
  static PD_LOCALIZED(kBlurNameRadial, "EffectModuleMotionBlur.kBlurNameRadial", "Radial");
  static PD_LOCALIZED(kBlurNameZoom, "EffectModuleMotionBlur.kBlurNameZoom", "Zoom");
  static PD_LOCALIZED(kDistance, "EffectModuleMotionBlur.kDistance", "Distance:");

  EffectModuleMotionBlur();

  // 0 linear, 1 radial, 2 zoom.
  int32_t blurKind = 0;
  // The repetition count, whole part taken.
  double GaussianRadius = 0;
  double motionAngle = 0;
  int32_t motionDistance = 0;

protected:
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectModuleMotionBlurDisplayName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void init() override;
};
