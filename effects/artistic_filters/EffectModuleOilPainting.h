// Oil Painting: flat dabs of colour from the plug-in's oil-paint filter, run
// on a copy fitted into 768 by 768 pixels and drawn back stretched, so the
// preview and the full size show the same strokes.
#pragma once

#include "engine/TabledModule.h"
#include "platform/framework/Localization.h"

class EffectModuleOilPainting : public TabledModule<> {
public:
  static constexpr const char* kID = "7FFFFFFF-023A-4E6B-9007-9285482F4F50";
  static PD_LOCALIZED(kEffectModuleOilPaintingname,
                      "EffectModuleOilPainting.kEffectModuleOilPaintingname", "Oil Painting");
  static PD_LOCALIZED(kBrushSize, "EffectModuleOilPainting.kBrushSize", "Brush Size:");
  static PD_LOCALIZED(kSmoothness, "EffectModuleOilPainting.kSmoothness", "Smoothness");
  // The working copy's box.
  static constexpr int32_t kWorkingSize = 768;

  EffectModuleOilPainting();

  // The brush's half-width in working-copy pixels; 0 switches the effect off.
  int32_t BrushSize = 0;
  // Brightness bands minus one, 10 to 255.
  int32_t Smoothness = 0;

protected:
  std::string getName() override { return kEffectModuleOilPaintingname(); }
  std::string getID() override { return kID; }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
  // Nothing is cached.
  void CacheReset() override {}
};
