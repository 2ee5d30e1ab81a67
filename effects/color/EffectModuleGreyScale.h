// "Grayscale": turns the picture grey by one of six methods, optionally
// keeping the colours inside a circle around a clicked focal point.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleGreyScale : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "285DB39F-1FBB-67F7-B156-71124CE02033";
  static PD_LOCALIZED(kEffectModuleGreyScaleName,
                      "EffectModuleGreyScale.kEffectModuleGreyScaleName", "Grayscale");
  static PD_LOCALIZED(kMethod, "EffectModuleGreyScale.kMethod", "Method:");
  static PD_LOCALIZED(kMethodName1, "EffectModuleGreyScale.kMethodName1", "NTSC and PAL");
  static PD_LOCALIZED(kMethodName2, "EffectModuleGreyScale.kMethodName2", "ITU-R");
  static PD_LOCALIZED(kMethodName3, "EffectModuleGreyScale.kMethodName3", "Average");
  static PD_LOCALIZED(kMethodName4, "EffectModuleGreyScale.kMethodName4", "Weighted Average");
  static PD_LOCALIZED(kMethodName5, "EffectModuleGreyScale.kMethodName5", "Desaturate");
  static PD_LOCALIZED(kMethodName6, "EffectModuleGreyScale.kMethodName6", "Luminance");

  // The method, 0..5: the index of the pop-up item.
  int32_t Type = 1;
  bool isFocal = false;
  // Cached focal mask: white keeps the colours, black takes the full grey.
  PictureRef filterMask;
  // The diameter of the area that keeps its colours, as a fraction of the width.
  float focalRadius = 0.4f;
  float focalXOffset = 0.5f;
  float focalYOffset = 0.5f;

  EffectModuleGreyScale();

  // The focal mask for a picture of that size.
  PictureRef BuildMask(int width, int height) const;

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsLoad(const DictionaryRef& settings) override;
  bool MouseActionDown(float x, float y, bool& update) override;
  void MouseActionDrag(float x, float y) override;
  void PostProcess(PictureRef& picture, double scale) override;

private:
  // The disc's diameter and top-left corner on a picture of that size.
  void disc(int width, int height, int& d, int& x, int& y) const;
};
