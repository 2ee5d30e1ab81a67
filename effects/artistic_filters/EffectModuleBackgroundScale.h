// The background Scale Layer: shrinks the background layer onto white round
// the point the user last pressed, or zooms into a part of it, in place.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleBackgroundScale : public TabledModule<> {
public:
  static constexpr const char* kID = "404C05B7-3F0B-1122-DAF4-1948DA9032F3";
  static PD_LOCALIZED(kEffectModuleScaleAndCropName,
                      "EffectModuleBackgroundScale.kEffectModuleScaleAndCropName", "Scale Layer");

  EffectModuleBackgroundScale();

  float Scale = 1.0f;
  bool Updating = false;
  // The centre of the reduced copy as shares of the width and height.
  float xOffSet = 0;
  float yOffset = 0;

protected:
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectModuleScaleAndCropName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  bool MouseActionDown(float x, float y, bool& live) override;
  void MouseActionDrag(float x, float y) override;
  void MouseActionUp(float x, float y) override;
  MouseCursorRef GetMouseCursor(int32_t state) override;
};
