// "Strings": the photo redrawn as strings of beads on a plain background,
// vertical strings or rings around a centre, each bead the colour of one
// point of a 100 by 100 reduced copy.
#pragma once

#include <vector>

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class EffectModuleString : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-0F4A-DF74-A393-4BA94AC514F7";
  static PD_LOCALIZED(kEffectModuleStringsName, "EffectModuleString.kEffectModuleStringsName",
                      "Strings");
  static PD_LOCALIZED(kStringsVerticalLines, "EffectModuleString.kStringsVerticalLines",
                      "Vertical Lines");
  static PD_LOCALIZED(kStringCircular, "EffectModuleString.kStringCircular", "Circular Lines");

  // The side of the reduced copy the bead colours come from.
  static constexpr int32_t kSamples = 100;

  Color backColor;
  // 0 vertical strings, 1 rings; any other value draws no beads.
  int32_t Shape = 0;
  bool DropShadow = false;

  struct Bead {
    int32_t x, y; // sample point of the reduced copy
    friend bool operator==(const Bead&, const Bead&) = default;
  };
  // The sample points of the beads in drawing order.
  static std::vector<Bead> Beads(int32_t shape);
  // Where the bead of sample point (x, y) lies in a width by height picture:
  // one step of the reduced copy, one pixel narrower and lower.
  struct BeadBox {
    float x, y, width, height;
  };
  static BeadBox Box(const Bead& bead, int32_t width, int32_t height);

  EffectModuleString();

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleStringsName(); }
  void init() override;
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
