// "Sepia": a sepia-toned copy of the picture mixed over it by a strength.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleSepia : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "0E53677B-85AE-A580-B18B-AB374768FB98";
  static PD_LOCALIZED(kEffectModuleSepia, "EffectModuleSepia.kEffectModuleSepia", "Sepia");

  // Opacity of the toned copy, 0..1; 1 or more tones the picture itself.
  float Strength = 1.0f;

  EffectModuleSepia();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleSepia(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
