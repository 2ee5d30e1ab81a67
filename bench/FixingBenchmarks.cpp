// The fixing-tool modules with their reset settings at full size (6000 x
// 4000) and preview size (1024 x 683); where the reset is the identity, also
// at working settings, against ImageMagick's same effect on the same pixels.
#include "bench/ModuleBench.h"
#include "effects/fixing/EffectModuleWhiteBalance.h"
#include "effects/fixing/RegisterFixingEffects.h"
#include "platform/framework/Pair.h"

namespace {

// Moves row to value.
std::function<void(effectModule&)> row(int index, Variant value) {
  return [index, value](effectModule& m) { m.ControlValue(index, value); };
}

// Three spots on the photo.
void spots(effectModule& m) {
  bool handled = false;
  m.MouseDown(0.3f, 0.4f, handled);
  m.MouseDown(0.6f, 0.4f, handled);
  m.MouseDown(0.5f, 0.7f, handled);
}

const bool registered = [] {
  using Case = ModuleBench::Case;
  const std::vector<Case> cases = {
      {"Auto Contrast", "Auto Contrast", "auto-level", nullptr},
      {"Auto Levels", "Auto Levels", "auto-level", nullptr},
      {"Barrel Distortion", "Barrel Distortion", "", nullptr},
      {"Barrel Distortion at 75", "Barrel Distortion", "barrel", row(0, 75)},
      {"Brightness & Contrast", "Brightness & Contrast", "", nullptr},
      {"Brightness & Contrast at 60", "Brightness & Contrast", "brightness-contrast",
       [](effectModule& m) {
         m.ControlValue(0, 60);
         m.ControlValue(1, 60);
       }},
      {"Color Balance", "Color Balance", "", nullptr},
      {"Dynamic Range Recovery", "Dynamic Range Recovery", "", nullptr},
      {"White Balance", "White Balance", "", nullptr},
      {"White Balance at 10000", "White Balance", "color-matrix",
       [](effectModule& m) { dynamic_cast<EffectModuleWhiteBalance&>(m).Temperature = 10000; }},
      {"Digital Flash", "Digital Flash", "", nullptr},
      {"Digital Flash 2.0", "Digital Flash", "", row(0, 0)},
      {"Exposure", "Exposure", "", nullptr},
      {"Exposure at 60", "Exposure", "exposure-gamma", row(0, 60)},
      {"Levels", "Levels", "", nullptr},
      {"Levels In 20..80", "Levels", "level", row(0, Variant(Pair::Create(20, 80)))},
      {"Red Eye Reduction", "Red Eye Reduction", "", nullptr},
      {"Red Eye Reduction, 3 spots", "Red Eye Reduction", "", spots},
      {"Shadows & Highlights", "Shadows & Highlights", "", nullptr},
      {"Shadows & Highlights old", "Shadows & Highlights", "",
       [](effectModule& m) {
         m.ControlValue(0, false);
         m.ControlValue(1, 50);
         m.ControlValue(2, 50);
         m.ControlValue(3, 20);
       }},
      {"Sharpen", "Sharpen", "sharpen", nullptr},
      {"Dynamic Sharpen", "Sharpen", "", row(0, 1)},
      {"Unsharp Mask", "Unsharp Mask", "unsharp", nullptr},
      {"Straighten", "Straighten", "", nullptr},
      {"Straighten at 10", "Straighten", "rotate", row(0, 60)},
  };
  ModuleBench::Register(&RegisterFixingEffects, cases);
  return true;
}();

} // namespace
