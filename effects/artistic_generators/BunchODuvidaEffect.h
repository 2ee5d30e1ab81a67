// "Bunch'o'Duvida": the photo as a loose pile of twelve framed prints, one
// per cell of a 4 by 3 (landscape) or 3 by 4 grid, each turned by its own
// random angle, pulled towards the middle and shadowed, on white. The
// arrangement stays until the settings are reset or the user shuffles.
#pragma once

#include <vector>

#include "engine/effectModule.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/framework/Localization.h"

class BunchODuvidaEffect : public effectModule {
public:
  static constexpr const char* kModuleID = "EffectModule.brokenImage";
  static PD_LOCALIZED(kBrokenImage, "BunchODuvidaEffect.kBrokenImage", "Bunch'o'Duvida");
  static PD_LOCALIZED(kShuffle, "BunchODuvidaEffect.kShuffle", "Shuffle");

  static constexpr int32_t kPrints = 12;

  // One entry per print in drawing order: x the cell number (0 to 11), y the
  // print's rotation in degrees (-15 up to 16).
  std::vector<CGPoint> PhotoOrder;

  // A new random arrangement; the top-left cell always comes last, on top.
  void ResetPhotoOrder();

  // Where the prints of a width by height picture lie, top-left coordinates.
  struct Layout {
    int32_t columns = 0, rows = 0;
    int32_t cellWidth = 0, cellHeight = 0;
    int32_t stepX = 0, stepY = 0;
    // The top-left corner of every cell, row by row from the top.
    std::vector<CGPoint> origins;
    // Too small a picture gives fewer than twelve cells, or empty ones.
    bool Drawable() const {
      return cellWidth > 0 && cellHeight > 0 && origins.size() >= static_cast<size_t>(kPrints);
    }
    // The centre of the print of a cell, pulled towards the middle by up to 30 pixels.
    CGPoint Centre(int32_t cell) const;
  };
  static Layout Grid(int32_t width, int32_t height);

protected:
  void init() override;
  void settingsReset() override { ResetPhotoOrder(); }
  bool ButtonPushed(int32_t) override;
  Variant controlValueGet(int32_t) override { return kShuffle(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
