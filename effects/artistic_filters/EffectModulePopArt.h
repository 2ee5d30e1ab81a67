// Pop Art: a poster of four half-size panels, each the photo posterised into
// three flat tones in its own palette under a pencil sketch of the photo.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModulePopArt : public TabledModule<> {
public:
  static constexpr const char* kID = "5271AE9B-A57E-1FD4-D2CC-2970B29CD03F";
  static PD_LOCALIZED(kEffectModulePopArt, "EffectModulePopArt.kEffectModulePopArt", "Pop Art");

  EffectModulePopArt();

  // The exposure applied before the tones are classed, -20 to 20 on the slider.
  float Threshold = 0;

protected:
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectModulePopArt(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
