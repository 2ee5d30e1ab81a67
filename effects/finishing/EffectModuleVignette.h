// "Vignette": a colour laid over the edges of the photo, clear in a central
// disc and growing stronger with the distance from the centre. The mask of
// its rings is kept while renders come at the same size.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "platform/imagekit/MaskedDraw.h"

class EffectModuleVignette : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "0F62EDAB-27E1-55C8-F332-BDA8872B9C70";
  static PD_LOCALIZED(kEffectModuleVignetteName, "EffectModuleVignette.kEffectModuleVignetteName",
                      "Vignette");

  EffectModuleVignette();

  // The rings' mask (white keeps the photo) for the size of the last render;
  // nil after any change of the settings.
  std::shared_ptr<const ImageKit::GreyMask> vignetteCache;
  Color VignetteColor = Color(0, 0, 0);
  // The clear disc's radius as a fraction of half the longer side.
  float vignetteRadius = 1.0f;

  // The ring geometry of a width x height picture.
  struct Rings {
    int cx, cy, inner, outer;
  };
  static Rings RingsFor(int width, int height, float radius);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleVignetteName(); }
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  void controlValueSet(int32_t index, const Variant& value) override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  // The clear disc's span on each row of the kept mask, which the draw passes by.
  std::vector<ImageKit::WhiteSpan> clearDisc;
};
