// "Shadows & Highlights": the dark parts lightened and the light parts
// darkened through a soft mask made from a blurred grey copy whose tones
// run smoothly from black to white, either by blending the photo with itself
// or by mixing brightened and darkened copies of it.
#pragma once

#include <memory>

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleShadowsHighlight : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "2EF3FA3F-93B2-B20D-BFA7-3E5957A43F2C";
  static PD_LOCALIZED(kEffectModuleNameShadowsHighlights,
                      "EffectModuleShadowsHighlight.kEffectModuleNameShadowsHighlights",
                      "Shadows & Highlights");
  static PD_LOCALIZED(kShadow, "EffectModuleShadowsHighlight.kShadow", "Shadow:");
  static PD_LOCALIZED(kHighlight, "EffectModuleShadowsHighlight.kHighlight", "Highlight:");

  // The mask's blur radius in pixels of a 640-pixel render; never below 0 after an apply.
  int32_t Blur = 0;
  // Percentages 0..100.
  int32_t Shadows = 0;
  int32_t Highlights = 0;
  // 0: brightened and darkened copies; any other value: the photo blended with itself.
  int32_t Method = 0;

  EffectModuleShadowsHighlight();

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
