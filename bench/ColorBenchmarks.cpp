// The colour-adjustment modules with their reset settings at full size
// (6000 x 4000) and preview size (1024 x 683); where ImageMagick has the
// same effect, against it on the same pixels.
#include "bench/ModuleBench.h"
#include "effects/color/RegisterColorEffects.h"

namespace {

const bool registered = [] {
  const std::pair<const char*, const char*> modules[] = {
      {"Bleach", ""},
      {"Bit Depth Simulation", ""},
      {"Duo Tone", ""},
      {"Channel Contrast", "evaluate"},
      {"Colorize", "colorize"},
      {"2-Strip Technicolor Simulation", ""},
      {"Gamma", "gamma"},
      {"Grayscale", "grayscale"},
      {"Hue & Saturation", "modulate"},
      {"Interlace", ""},
      {"Inverse", "negate"},
      {"Over Burn", ""},
      {"Overlay", ""},
      {"Posterize", "posterize"},
      {"Sepia", "sepia"},
      {"Vibrance", ""},
  };
  std::vector<ModuleBench::Case> cases;
  for (const auto& [name, peer] : modules)
    cases.push_back({name, name, peer, nullptr});
  ModuleBench::Register(&RegisterColorEffects, cases);
  return true;
}();

} // namespace
