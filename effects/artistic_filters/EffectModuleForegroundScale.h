// The foreground Scale Layer: shrinks the whole foreground layer, which the
// processor then places over the background at the module's placement, or
// zooms into a part of it in place; the user drags it on the preview.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Pair.h"

class plumoraProcessorLite;

class EffectModuleForegroundScale : public TabledModule<> {
public:
  static constexpr const char* kID = "6538471D-51C4-6A7B-FE80-6B09BA5EAC32";
  static PD_LOCALIZED(kEffectModuleScaleAndCropName,
                      "EffectModuleForegroundScale.kEffectModuleScaleAndCropName", "Scale Layer");

  EffectModuleForegroundScale();

  // Below 1 shrunk, 1 unchanged, above 1 enlarged.
  float Scale = 1.0f;
  bool Updating = false;
  // The layer's centre as shares of the picture's width and height; not bounded.
  float xOffSet = 0;
  float yOffset = 0;
  // The processor whose foreground placement the module writes; set by the processor.
  plumoraProcessorLite* myProcessor = nullptr;
  PairRef LastMousePos;

  // The cursor of both Scale Layers for the preview's request code.
  static MouseCursorRef CursorFor(int32_t state);

protected:
  std::string getID() override { return kID; }
  std::string getName() override { return kEffectModuleScaleAndCropName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  void settingsReset() override;
  bool MouseActionDown(float x, float y, bool& live) override;
  void MouseActionDrag(float x, float y) override;
  void MouseActionUp(float x, float y) override;
  void EnabledChanged() override;
  MouseCursorRef GetMouseCursor(int32_t state) override;

private:
  void clearPlacement();
};
