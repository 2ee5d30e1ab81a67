// "Mosaic": the picture redrawn as a grid of tiles, each the colour of one
// pixel of a reduced copy, as squares, rounded squares, ovals, letters or
// faceted diamonds (or a random one per tile), optionally over a back colour,
// shifted at random and casting drop shadows.
#pragma once

#include <vector>

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"
#include "graphics/RGBAColor.h"

class AdvancedGraphics;

class EffectModuleMosaic : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-0A01-FC1E-5CF8-D5EBC600183D";
  static PD_LOCALIZED(kEffectModuleMosaic, "EffectModuleMosaic.kEffectModuleMosaic", "Mosaic");
  static PD_LOCALIZED(kTileCount, "EffectModuleMosaic.kTileCount", "Tiles:");
  static PD_LOCALIZED(kUsebackground, "EffectModuleMosaic.kUsebackground", "Use Back Color");
  static PD_LOCALIZED(kVaryDistance, "EffectModuleMosaic.kVaryDistance", "Vary:");
  static PD_LOCALIZED(kASCIICharacters, "EffectModuleMosaic.kASCIICharacters", "ASCII Text");
  static PD_LOCALIZED(kShapeNameDiamonds, "EffectModuleMosaic.kShapeNameDiamonds", "Diamonds");

  // Shape numbers: the items of the Shape popup.
  enum : int32_t { kRandom = 0, kSquare, kRoundedSquare, kOval, kLetter, kDiamond };
  // The letters of the letter tiles ("L" before "K").
  static constexpr const char* kCharacters = "ABCDEFGHIJLKMNOPQRSTUVWXYZ1234567890@#$%&?";

  // Tiles across the mean of the picture's width and height.
  int32_t TileCount = 33;
  int32_t shapes = 0;
  // Opacity of the tiles and of the back colour, 0 to 1.
  float Transparency = 1.0f;
  // Amount of random shift of each tile, 0 to 1.
  float varyPlacement = 0;
  bool Background = true;
  RGBAColorRef BackColor;
  bool DropShadow = false;

  // The measures of a render of a width by height picture.
  struct Grid {
    int32_t columns = 0, rows = 0; // of the reduced copy
    double tileWidth = 0, tileHeight = 0;
    int32_t cornerRadius = 0;
    int32_t jitter = 0;         // largest random shift in pixels
    int32_t shadowDistance = 0; // the shadow's offset; its blur is twice that
    // Fewer than two columns or rows leave no tile size: nothing is drawn.
    bool Drawable() const { return columns >= 2 && rows >= 2; }
  };
  static Grid TileGrid(int32_t tileCount, float varyPlacement, int32_t width, int32_t height);

  // One facet of a diamond tile: a triangle whose third corner is the centre.
  struct Facet {
    int32_t x1, y1, x2, y2, cx, cy;
    Color colour;
  };
  // The eight facets of the diamond in the box, in drawing order, from the sampled colour.
  static std::vector<Facet> DiamondFacets(int32_t x, int32_t y, int32_t width, int32_t height,
                                          const Color& sample);
  void DrawDiamond(AdvancedGraphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                   const Color& sample, double alpha);

  EffectModuleMosaic();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleMosaic(); }
  void init() override;
  void settingsLoad(const DictionaryRef& settings) override;
  void settingsReset() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
