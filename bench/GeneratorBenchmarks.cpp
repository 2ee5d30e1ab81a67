// The generator modules with their reset settings (and the Core Image screens
// of the halftone) at full size (6000 x 4000) and preview size (1024 x 683);
// the halftone also against ImageMagick's ordered-dither halftone.
#include "bench/ModuleBench.h"
#include "effects/artistic_generators/EffectModuleHalftone.h"
#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"

namespace {

std::function<void(effectModule&)> screen(int32_t type) {
  return [type](effectModule& m) { dynamic_cast<EffectModuleHalftone&>(m).effect = type; };
}

const bool registered = [] {
  using Case = ModuleBench::Case;
  const std::vector<Case> cases = {
      {"Segment", "Segment", "", nullptr},
      {"Strings", "Strings", "", nullptr},
      {"Halftone", "Halftone", "ordered-dither", nullptr},
      {"Halftone Dot Screen", "Halftone", "ordered-dither",
       screen(EffectModuleHalftone::kDotScreen)},
      {"Halftone Hatch Screen", "Halftone", "ordered-dither",
       screen(EffectModuleHalftone::kHatchScreen)},
      {"Halftone Circular Screen", "Halftone", "ordered-dither",
       screen(EffectModuleHalftone::kCircularScreen)},
      {"Halftone CMYK Screen", "Halftone", "ordered-dither",
       screen(EffectModuleHalftone::kCMYKScreen)},
      {"Confetti", "Confetti", "", nullptr},
      {"Mosaic", "Mosaic", "", nullptr},
      {"Bunch'o'Duvida", "Bunch'o'Duvida", "", nullptr},
  };
  ModuleBench::Register(&RegisterArtisticGeneratorEffects, cases);
  return true;
}();

} // namespace
