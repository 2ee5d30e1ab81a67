// "Digital Flash": the dark parts of the photo lit as by a fill-in flash,
// either by a brightening tone curve held back from the light parts by the
// photo's inverted grey levels, or by a chain of Core Image filters.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleDigitalFlash : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "0E0C7AE9-5559-6F0D-F2D4-C316A9F849FB";
  static PD_LOCALIZED(kEffectModuleDigitalFlashName,
                      "EffectModuleDigitalFlash.kEffectModuleDigitalFlashName", "Digital Flash");
  static PD_LOCALIZED(kMethodNameVersion1, "EffectModuleDigitalFlash.kMethodNameVersion1",
                      "Adaptive Lighting 2.0");
  static PD_LOCALIZED(kMethodNameVersion4, "EffectModuleDigitalFlash.kMethodNameVersion4",
                      "Adaptive Lighting 4.0");

  // 0 the tone curve, 1 the Core Image chain; any other value changes nothing.
  int32_t method = 0;

  EffectModuleDigitalFlash();
  // The brightening curve of the tone-curve method.
  static std::array<int, 256> Table(float strength);

protected:
  void init() override;
  void settingsLoad(const DictionaryRef& settings) override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  void toneCurve(Picture& picture) const;
  void coreImage(double scale, ProcessorContainer& container) const;

  // 0..2, 1 in the middle.
  float Strength = 0.0f;
};
