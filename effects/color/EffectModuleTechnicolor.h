// "2-Strip Technicolor Simulation": the look of two-colour film; each
// pixel's blue takes its green. No controls and no settings of its own.
#pragma once

#include "engine/effectModule.h"
#include "platform/framework/Localization.h"

class EffectModuleTechnicolor : public effectModule {
public:
  static constexpr const char* kModuleID = "4B18AC97-40EB-1A45-D413-5669FE074678";
  static PD_LOCALIZED(kEffectModuletechnicolorname,
                      "EffectModuleTechnicolor.kEffectModuletechnicolorname",
                      "2-Strip Technicolor Simulation");

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  std::string getName() override { return kEffectModuletechnicolorname(); }
  std::string getID() override { return kModuleID; }
};
