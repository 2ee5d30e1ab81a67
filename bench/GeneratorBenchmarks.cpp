// The generator modules with their reset settings (and the Core Image screens
// of the halftone, every kind of Mosaic setting) at full size (6000 x 4000) and
// preview size (1024 x 683); the halftone also against ImageMagick's
// ordered-dither halftone.
#include "bench/ModuleBench.h"
#include "bench/BenchReport.h"
#include "effects/artistic_generators/EffectModuleHalftone.h"
#include "effects/artistic_generators/EffectModuleMosaic.h"
#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"

namespace {

std::function<void(effectModule&)> screen(int32_t type) {
  return [type](effectModule& m) { dynamic_cast<EffectModuleHalftone&>(m).effect = type; };
}

// A Mosaic setting: the shape, the Tiles slider (0 to 100) and the switches.
struct MosaicSetting {
  const char* label;
  int32_t shape, slider;
  bool shadow, background;
  float opacity, vary;
};

// Every shape with and without shadows at the most tiles, the fewest tiles
// (the widest shadows), and the back colour, opacity and placement switches.
const MosaicSetting kMosaicSettings[] = {
    {"Mosaic Random 100 shadow", EffectModuleMosaic::kRandom, 100, true, true, 1, 0.25f},
    {"Mosaic Random 100", EffectModuleMosaic::kRandom, 100, false, true, 1, 0.25f},
    {"Mosaic Square 100 shadow", EffectModuleMosaic::kSquare, 100, true, true, 1, 0.25f},
    {"Mosaic Square 100", EffectModuleMosaic::kSquare, 100, false, true, 1, 0.25f},
    {"Mosaic Rounded 100 shadow", EffectModuleMosaic::kRoundedSquare, 100, true, true, 1, 0.25f},
    {"Mosaic Rounded 100", EffectModuleMosaic::kRoundedSquare, 100, false, true, 1, 0.25f},
    {"Mosaic Oval 100 shadow", EffectModuleMosaic::kOval, 100, true, true, 1, 0.25f},
    {"Mosaic Oval 100", EffectModuleMosaic::kOval, 100, false, true, 1, 0.25f},
    {"Mosaic Letters 100 shadow", EffectModuleMosaic::kLetter, 100, true, true, 1, 0.25f},
    {"Mosaic Letters 100", EffectModuleMosaic::kLetter, 100, false, true, 1, 0.25f},
    {"Mosaic Diamonds 100 shadow", EffectModuleMosaic::kDiamond, 100, true, true, 1, 0.25f},
    {"Mosaic Diamonds 100", EffectModuleMosaic::kDiamond, 100, false, true, 1, 0.25f},
    {"Mosaic Random 0 shadow", EffectModuleMosaic::kRandom, 0, true, true, 1, 0.25f},
    {"Mosaic Diamonds 0 shadow", EffectModuleMosaic::kDiamond, 0, true, true, 1, 0.25f},
    {"Mosaic Letters 0 shadow", EffectModuleMosaic::kLetter, 0, true, true, 1, 0.25f},
    {"Mosaic Diamonds 100 shadow alpha 0.5 no back vary 100", EffectModuleMosaic::kDiamond, 100,
     true, false, 0.5f, 1},
};

// Targets of every Mosaic setting, in seconds per render.
constexpr double kMosaicFullSeconds = 3, kMosaicPreviewSeconds = 0.15;

std::function<void(effectModule&)> mosaic(const MosaicSetting& s) {
  return [s](effectModule& m) {
    auto& mosaic = dynamic_cast<EffectModuleMosaic&>(m);
    mosaic.ControlValue(0, Variant(s.shape));
    mosaic.ControlValue(1, Variant(s.slider));
    mosaic.DropShadow = s.shadow;
    mosaic.Background = s.background;
    mosaic.Transparency = s.opacity;
    mosaic.varyPlacement = s.vary;
  };
}

const bool registered = [] {
  using Case = ModuleBench::Case;
  std::vector<Case> cases = {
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
      {"Bunch'o'Duvida", "Bunch'o'Duvida", "", nullptr},
  };
  const size_t firstMosaic = cases.size();
  cases.push_back({"Mosaic", "Mosaic", "", nullptr});
  for (const MosaicSetting& s : kMosaicSettings)
    cases.push_back({s.label, "Mosaic", "", mosaic(s)});
  ModuleBench::Register(&RegisterArtisticGeneratorEffects, cases);
  for (size_t i = firstMosaic; i < cases.size(); ++i) {
    const std::string& label = cases[i].label;
    BenchReport::AddSecondsRow(label + ", 6000x4000", "ours/" + label, kMosaicFullSeconds);
    BenchReport::AddSecondsRow(label + ", 1024x683", "ours/" + label + " preview",
                               kMosaicPreviewSeconds);
  }
  return true;
}();

} // namespace
