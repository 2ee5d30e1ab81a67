// "Gamma": a separate gamma for each of red, green and blue, one slider each.
// Its name and captions are fixed texts.
#pragma once

#include "engine/effectModule.h"

class GammeEffectModule : public effectModule {
public:
  static constexpr const char* kModuleID = "D780809F-F3A4-4177-88A1-C85E4CCC1F49";

  // 1 unchanged, above 1 brightens the middle tones, below 1 darkens them.
  float Red = 0;
  float Green = 0;
  float Blue = 0;

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override { Red = Green = Blue = 1; }
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;

private:
  float* gamma(int32_t index);
};
