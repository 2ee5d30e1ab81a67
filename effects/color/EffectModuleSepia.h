// "Sepia": a sepia-toned copy of the picture mixed over it by a strength.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class EffectModuleSepia : public effectModule {
public:
  static constexpr const char* kModuleID = "0E53677B-85AE-A580-B18B-AB374768FB98";
  static PD_LOCALIZED(kEffectModuleSepia, "EffectModuleSepia.kEffectModuleSepia", "Sepia")

      // Opacity of the toned copy, 0..1; 1 or more tones the picture itself.
      float Strength = 1.0f;

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleSepia(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override { Strength = 0.3f; }
  Variant controlValueGet(int32_t index) override;
  void controlValueSet(int32_t index, const Variant& value) override;
};
