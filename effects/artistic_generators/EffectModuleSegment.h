// "Segment": the photo cut into a grid of cells, each cell's part shrunk and
// centred in its cell over a plain background, with soft drop shadows; seven
// layouts from two to nine panels.
#pragma once

#include <vector>

#include "effects/artistic_generators/TileRect.h"
#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class EffectModuleSegment : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "3C80E86B-331A-3C40-B7DF-2C5AA2E88F87";
  static PD_LOCALIZED(kEffectModuleSegmentName, "EffectModuleSegment.kEffectModuleSegmentName",
                      "Segment");
  static PD_LOCALIZED(kSegments, "EffectModuleSegment.kSegments", "Segments:");
  static PD_LOCALIZED(kDistance, "EffectModuleSegment.kDistance", "Gap:");

  // The layout number 0 to 6, not the number of panels.
  int32_t tileCount = 0;
  // Percent by which every panel is shrunk.
  int32_t Distance = 0;
  Color backColor;
  bool DropShadow = false;

  // One drawing step on the background-coloured work picture.
  struct Step {
    enum Kind {
      Photo,  // the whole photo, unscaled
      Fill,   // dst in the back colour
      Shadow, // the drop shadow of dst
      Panel,  // the photo's src scaled into dst
    };
    Kind kind;
    TileRect dst;
    TileRect src;
    friend bool operator==(const Step&, const Step&) = default;
  };
  // What a render of a width by height picture draws, in order. Steps of no
  // area (panels that a gap of 100 or more shrinks away) are left out.
  static std::vector<Step> Layout(int32_t tileCount, int32_t distance, bool dropShadow,
                                  int32_t width, int32_t height);
  // The shadow's offset and blur at a render scale.
  static int32_t ShadowSize(double scale);

  EffectModuleSegment();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleSegmentName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
