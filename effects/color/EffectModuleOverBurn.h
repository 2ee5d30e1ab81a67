// "Over Burn": the picture blended with itself three times, by Color Dodge,
// Color Burn and Overlay, each at the strength.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class EffectModuleOverBurn : public effectModule {
public:
  static constexpr const char* kModuleID = "18110E6D-07CA-7871-7EE9-71B6A16624F7";
  static PD_LOCALIZED(kEffectNameOverBurn, "EffectModuleOverBurn.kEffectNameOverBurn", "Over Burn")

      // Opacity of each self-blend, 0..1.
      float Strength = 0.5f;

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectNameOverBurn(); }
  void init() override;
  void controlValueSet(int32_t index, const Variant& value) override;
  Variant controlValueGet(int32_t index) override;
  void settingsReset() override { Strength = 0.5f; }
  void settingsSave(DictionaryRef& settings) override;
  void settingsLoad(const DictionaryRef& settings) override;
};
