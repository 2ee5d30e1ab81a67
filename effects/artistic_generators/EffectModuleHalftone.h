// "Halftone": the photo as a halftone screen. "Classic Dots" draws black dots
// on a white wash, one per cell, sized by the cell's darkness; the other four
// types run a Core Image screen over the photo. Strength mixes the screen
// with the photo.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleHalftone : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "519F5BC7-B542-35BD-1B36-3A90C117241A";
  static PD_LOCALIZED(kEffectModulehalfToneName, "EffectModuleHalftone.kEffectModulehalfToneName",
                      "Halftone");
  static PD_LOCALIZED(kScreenEffectType, "EffectModuleHalftone.kScreenEffectType", "Type");
  static PD_LOCALIZED(kEffectClassicDots, "EffectModuleHalftone.kEffectClassicDots",
                      "Classic Dots");
  static PD_LOCALIZED(kEffectDotScreen, "EffectModuleHalftone.kEffectDotScreen", "Dot Screen");
  static PD_LOCALIZED(kEffectHatchScreen, "EffectModuleHalftone.kEffectHatchScreen",
                      "Hatch Screen");
  static PD_LOCALIZED(kEffectCircularScreen, "EffectModuleHalftone.kEffectCircularScreen",
                      "Circular Screen");
  static PD_LOCALIZED(kEffectCMYKScreen, "EffectModuleHalftone.kEffectCMYKScreen", "CMYK Screen");

  enum : int32_t {
    kClassicDots = 0,
    kDotScreen,
    kHatchScreen,
    kCircularScreen,
    kCMYKScreen,
    kTypeCount,
    // A stored type that names none of the five: the render changes nothing.
    kNoType = -1
  };

  // The chosen type as its item index; stored as the index too, so that a
  // style keeps its type in every language.
  int32_t effect = kClassicDots;
  // The width of the four screens in pixels at render scale 1.
  int32_t Width = 0;
  // 0 to 100: how strongly the screen covers the photo.
  int32_t Strength = 0;

  // The type of a stored "01" value: an index, or the item text that older
  // styles stored (English, or the language in use).
  static int32_t TypeFromStored(const Variant& stored);
  // The Core Image filter of a screen type; empty for Classic Dots and others.
  static std::string FilterName(int32_t type);
  // The Classic Dots cell of brightness value (0 to 1) at cell size g: the dot's
  // diameter and its offset from the cell's corner.
  static void Dot(float g, double value, int32_t& diameter, int32_t& offset);

  EffectModuleHalftone();

protected:
  void init() override;
  void settingsLoad(const DictionaryRef& settings) override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  void ClassicDots(Picture& picture, double scale);
  void Screen(const PictureRef& picture, double scale, ProcessorContainer& container);
};
