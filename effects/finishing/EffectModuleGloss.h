// "Gloss": a translucent white sheen over the upper part of the photo, either
// a sweep over the top-left ending in a curved diagonal ("Traditional") or a
// band over the top third whose lower edge dips in the middle ("iPhone").
#pragma once

#include <memory>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Object2D.h"

class EffectModuleGloss : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "17629B63-4AC7-83B3-B805-B7D5CE5360B0";
  static PD_LOCALIZED(kEffectModuleGlossName, "EffectModuleGloss.kEffectModuleGlossName", "Gloss");
  static PD_LOCALIZED(kTraditional, "EffectModuleGloss.kTraditional", "Traditional");
  static PD_LOCALIZED(kiphone, "EffectModuleGloss.kiphone", "iPhone");

  EffectModuleGloss();

  // Opacity of the white fill in percent; the slider shows 2.5 times it.
  int32_t Power = 0;
  // 0 "Traditional", 1 "iPhone"; any other value draws nothing.
  int32_t Type = 0;

  // The sheen's outline over a picture of width x height, in its pixels;
  // nil for a type without one.
  static std::shared_ptr<FigureShape> Figure(int32_t type, double width, double height);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleGlossName(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
