// Blur: a Gaussian blur of the whole photo whose radius follows the render
// scale, with an optional sharp focal disc that the user places on the
// preview and that fades into the blur over a ring as wide as itself.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleGaussianBlur : public TabledModule<> {
public:
  static constexpr const char* kID = "5BC0BD23-CAC0-7375-3F22-5342E05745D7";
  static PD_LOCALIZED(kEffectModuleGaussianBlurDisplayName,
                      "EffectModuleGaussianBlur.kEffectModuleGaussianBlurDisplayName", "Blur");

  EffectModuleGaussianBlur();

  // Pixels at render scale 1.
  int32_t GaussianRadius = 0;
  bool isFocal = false;
  // The focal mask of the last picture size; drawn again when the size or a focal value changes.
  PictureRef filterMask;
  // The disc's diameter as a share of the picture's width, and its centre as
  // shares of the width and height.
  float focalRadius = 0.4f;
  float focalXOffset = 0.5f;
  float focalYOffset = 0.5f;
  // Stored with the others; nothing uses it.
  float bokeh = 0;

protected:
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  void init() override;
  void PostProcess(PictureRef& picture, double scale) override;
  bool MouseActionDown(float x, float y, bool& live) override;
  void MouseActionDrag(float x, float y) override;

private:
  // The disc's diameter and the top-left corner of its square on a width by height picture.
  struct Disc {
    int diameter, left, top;
  };
  Disc discFor(int width, int height) const;
};
