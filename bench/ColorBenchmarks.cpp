// The colour-adjustment modules at full size (6000 x 4000) and preview size
// (1024 x 683); where ImageMagick has the same effect, against it on the same
// pixels with the same settings. A module whose reset leaves the picture alone
// runs with settings that change it.
#include <utility>
#include <vector>

#include "bench/ModuleBench.h"
#include "effects/color/RegisterColorEffects.h"
#include "platform/framework/Dictionary.h"

namespace {

using Setting = std::pair<const char*, Variant>;

// Stored settings over the reset, as a document would load them.
std::function<void(effectModule&)> load(std::vector<Setting> settings) {
  return [settings](effectModule& m) {
    DictionaryRef d = m.Settings();
    for (const auto& [key, value] : settings)
      d->Value(key, value);
    m.Settings(d);
  };
}

const bool registered = [] {
  // The peers' arguments in MagickPeers.cpp match these settings.
  const std::vector<ModuleBench::Case> cases = {
      {"Bleach", "Bleach", "", nullptr},
      {"Bit Depth Simulation", "Bit Depth Simulation", "", nullptr},
      {"Duo Tone", "Duo Tone", "", nullptr},
      {"Channel Contrast", "Channel Contrast", "channel-contrast",
       load({{"redContrast", 1.5}, {"greenContrast", 1.5}, {"blueContrast", 1.5}})},
      {"Colorize", "Colorize", "colorize", nullptr},
      {"2-Strip Technicolor Simulation", "2-Strip Technicolor Simulation", "", nullptr},
      {"Gamma", "Gamma", "gamma", load({{"1", 1.5}, {"2", 1.2}, {"3", 0.8}})},
      {"Grayscale", "Grayscale", "grayscale", nullptr},
      {"Hue & Saturation", "Hue & Saturation", "modulate",
       load({{"Hue", 30}, {"Saturation", 50}, {"Lightness", 0}})},
      {"Interlace", "Interlace", "", nullptr},
      {"Inverse", "Inverse", "negate", nullptr},
      {"Over Burn", "Over Burn", "", nullptr},
      {"Overlay", "Overlay", "", nullptr},
      {"Posterize", "Posterize", "posterize", nullptr},
      {"Sepia", "Sepia", "sepia", nullptr},
      {"Vibrance", "Vibrance", "", load({{"01", 0.5}})},
  };
  ModuleBench::Register(&RegisterColorEffects, cases);
  return true;
}();

} // namespace
