// "Matte": a flat-coloured mount over the photo with an opening of a chosen
// shape in its middle; the opening's edge can be left sharp or softened,
// scattered, waved, pixelated or turned into frosted glass.
#pragma once

#include <memory>

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Object2D.h"
#include "platform/framework/Picture.h"

class EffectModuleOutline : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "70325F49-FB0D-5FA0-251B-1CF7387C3762";
  static PD_LOCALIZED(kEffectModuleOutlinename, "EffectModuleOutline.kEffectModuleOutlinename",
                      "Matte");
  static PD_LOCALIZED(kShapeNameOldTV, "EffectModuleOutline.kShapeNameOldTV", "Old TV");
  static PD_LOCALIZED(kSize, "EffectModuleOutline.kSize", "Size:");
  static PD_LOCALIZED(kPixelate, "EffectModuleOutline.kPixelate", "Pixelate");
  static PD_LOCALIZED(kEffectGlass, "EffectModuleOutline.kEffectGlass", "Glass");

  enum : int32_t { kSquare = 0, kRoundedSquare, kOval, kOldTV, kFlower, kHeart };
  enum : int32_t {
    kEffectNone = 0,
    kEffectBlur,
    kEffectDiffuse,
    kEffectWave,
    kEffectPixelate,
    kEffectGlassy
  };
  // The grid the Pixelate edge is reduced to.
  static constexpr int kPixelateCells = 50;

  EffectModuleOutline();

  int32_t Shape = 0;
  Color outlineColor = Color(255, 255, 255);
  // The matte's thickness as a fraction of the width: the opening is narrower
  // and lower than the picture by Size x width pixels.
  float Size = 0;
  int32_t Effect = 0;

  // The opening box of a width x height picture; w or h at most 0 is no opening.
  struct Box {
    int32_t x = 0, y = 0, w = 0, h = 0, cx = 0, cy = 0;
  };
  static Box OpeningBox(int32_t width, int32_t height, float size);
  // A curved opening (Old TV, Flower, Heart): its outline about its own
  // origin, and the picture pixel that origin goes to. No outline for the
  // other shapes. A flower is filled twice, the second time turned by
  // kFlowerTurn radians.
  struct Figure {
    std::shared_ptr<FigureShape> shape;
    double x = 0, y = 0;
  };
  static Figure OpeningFigure(int32_t shape, const Box& box, int32_t width, int32_t height);
  static constexpr double kFlowerTurn = 0.785;

protected:
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;

private:
  static void cutOpening(Picture& mask, int32_t shape, const Box& box);
  // Replaces the layer's mask by the edge effect's result, when there is one.
  void softenEdge(PictureRef& layer, const PictureRef& photo, double scale) const;
};
