// "Over Burn": the picture blended with itself three times, by Color Dodge,
// Color Burn and Overlay, each at the strength.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleOverBurn : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "18110E6D-07CA-7871-7EE9-71B6A16624F7";
  static PD_LOCALIZED(kEffectNameOverBurn, "EffectModuleOverBurn.kEffectNameOverBurn", "Over Burn");

  // Opacity of each self-blend, 0..1.
  float Strength = 0.5f;

  EffectModuleOverBurn();

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectNameOverBurn(); }
};
