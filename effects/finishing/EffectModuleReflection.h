// "Reflection": mirrors one half of the photo onto the other inside its frame
// (Left, Right, Top, Bottom), or makes the picture a quarter taller and fills
// the new strip with the photo's bottom rows mirrored, fading into a back
// colour (All). A wave can ripple the mirrored copy.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Picture.h"

class EffectModuleReflection : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-868D-CF59-2D15-F7BDFA4F5D04";
  static PD_LOCALIZED(kEffectModuleReflectionDisplayname,
                      "EffectModuleReflection.kEffectModuleReflectionDisplayname", "Reflection");
  static PD_LOCALIZED(kMode, "EffectModuleReflection.kMode", "Mode:");
  static PD_LOCALIZED(kModeNameLeft, "EffectModuleReflection.kModeNameLeft", "Left");
  static PD_LOCALIZED(kModeNameRight, "EffectModuleReflection.kModeNameRight", "Right");
  static PD_LOCALIZED(kModeNameTop, "EffectModuleReflection.kModeNameTop", "Top");
  static PD_LOCALIZED(kModeNameBottom, "EffectModuleReflection.kModeNameBottom", "Bottom");
  static PD_LOCALIZED(kModeNameAll, "EffectModuleReflection.kModeNameAll", "All");
  static PD_LOCALIZED(kPercent, "EffectModuleReflection.kPercent", "Percent:");

  enum : int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3, kAll = 4 };

  EffectModuleReflection();

  // Where the mirrored part begins (Left, Top) or ends (Right, Bottom), as a
  // fraction of the width or height; kept by a reset.
  float Percent = 0.5f;
  int32_t mode = 0;
  // The mirrored (and waved) copy made by the last render.
  PictureRef cache;
  Color backColor = Color(0, 0, 0);
  // The wave's amplitude in pixels; 0 is no wave.
  int32_t waves = 0;

  // The height mode All gives a picture of height h.
  static int32_t AllHeight(int32_t h);
  // The part (x, y, w, h) of a width x height picture that receives the
  // mirrored copy in modes 0 to 3; empty for any other mode.
  struct Area {
    int32_t x = 0, y = 0, w = 0, h = 0;
  };
  static Area MirroredArea(int32_t mode, float percent, int32_t width, int32_t height);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleReflectionDisplayname(); }
  void init() override;
  void CacheReset() override { cache = nullptr; }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  // The copy waved by waves pixels, when it can be; otherwise left as it is.
  void waveCache();
};
