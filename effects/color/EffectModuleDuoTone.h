// "Duo Tone": every pixel becomes a dark or a light colour, split at the
// value 0.5 after an exposure curve that the threshold slider sets.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class EffectModuleDuoTone : public effectModule {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-B14F-1B2D-4590-F6C1B320F535";
  static PD_LOCALIZED(kEffectModuleDuoTone, "EffectModuleDuoTone.kEffectModuleDuoTone", "Duo Tone")

      Color darkTone = RGB(0, 0, 0);
  Color lightTone = RGB(255, 255, 255);
  // Exposure before the split, -20..20 from the slider; above 0 gives more light pixels.
  float Threshold = 0;

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleDuoTone(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;
};
