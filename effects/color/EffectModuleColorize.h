// "Colorize": tints the picture by a colour (each channel multiplied by the
// colour's component) or, with "Color Shift", adds the colour's components.
#pragma once

#include <array>

#include "engine/TabledModule.h"
#include "platform/framework/Color.h"
#include "platform/framework/Localization.h"

class EffectModuleColorize : public TabledModule<> {
public:
  static constexpr const char* kModuleID = "7FFFFFFF-A1B9-D227-53EC-6E7D15F7730F";
  static PD_LOCALIZED(kEffectModuleColorizeDisplayName,
                      "EffectModuleColorize.kEffectModuleColorizeDisplayName", "Colorize");
  static PD_LOCALIZED(kColorShiftName, "EffectModuleColorize.kColorShiftName", "Color Shift");

  Color useColor;
  // False: multiply by the colour (tint); true: add it (shift).
  bool ShiftInstead = false;

  EffectModuleColorize();

  // The table of one channel for a colour component 0..255.
  static std::array<int, 256> Table(int component, bool shift);

protected:
  std::string getID() override { return kModuleID; }
  std::string getName() override { return kEffectModuleColorizeDisplayName(); }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& container) override;
};
