// The artistic filter modules at full size (6000 x 4000) and preview size
// (1024 x 683), at settings that make each of them work; where ImageMagick
// has the same effect, against it on the same pixels.
#include "bench/ModuleBench.h"
#include "effects/artistic_filters/ArtisticFilterEffects.h"
#include "effects/artistic_filters/EffectModuleBackgroundScale.h"
#include "effects/artistic_filters/EffectModuleDiffuse.h"
#include "effects/artistic_filters/EffectModuleFlip.h"
#include "effects/artistic_filters/EffectModuleForegroundScale.h"
#include "effects/artistic_filters/EffectModuleGaussianBlur.h"
#include "effects/artistic_filters/EffectModuleLineArt.h"
#include "effects/artistic_filters/EffectModuleMotionBlur.h"
#include "effects/artistic_filters/EffectModuleOilPainting.h"
#include "effects/artistic_filters/EffectModulePopArt.h"
#include "effects/artistic_filters/EffectModuleTexture.h"
#include "effects/artistic_filters/EffectModuleWaterdrops.h"
#include "effects/artistic_filters/EffectModuleWave.h"
#include "effects/artistic_filters/GlowEffect.h"
#include "effects/artistic_filters/LittlePlanetsEffectModule.h"
#include "effects/artistic_filters/NoiseGeneratorModule.h"
#include "effects/artistic_filters/PageCurlEffectModule.h"
#include "effects/artistic_filters/SoftFocus.h"
#include "effects/artistic_filters/SplitTonedEffectModule.h"
#include "platform/framework/Dictionary.h"

namespace {

using Settings = std::function<void(effectModule&)>;

// Moves each row to its value.
Settings rows(std::vector<std::pair<int, Variant>> values) {
  // The lambda captures values by copy because the list passed to rows is gone by the time the
  // settings are applied. Pairs are applied in order: {{2, 30}, {3, 50}} sets row 2 to 30 and then
  // row 3 to 50.
  return [values](effectModule& m) {
    for (const auto& [row, value] : values)
      m.ControlValue(row, value);
  };
}

// The initializer runs during start-up, which gets the cases registered without a call from main;
// the constant exists only to run the lambda.
const bool registered = [] {
  using Case = ModuleBench::Case;
  // Each case holds a label, the module's ID, an ImageMagick operator and a function that sets the
  // module up. The operator is empty where none is named for the filter and may carry a method, as
  // in "distort DePolar". With a null function the case brings no settings of its own.
  const std::vector<Case> cases = {
      {"Blur", EffectModuleGaussianBlur::kID, "blur", nullptr},
      {"Scale Layer zoom", EffectModuleForegroundScale::kID, "", rows({{0, 100}})},
      {"Scale Layer shrink", EffectModuleBackgroundScale::kID, "", rows({{0, 25}})},
      {"Texture", EffectModuleTexture::kID, "emboss",
       [](effectModule& m) {
         // The texture is chosen by name through the stored settings, not through a row: they are
         // read, one entry is set and the whole is handed back.
         auto stored = m.Settings();
         stored->Value("loadedtextureName", "Canvas");
         m.Settings(stored);
       }},
      {"Pop Art", EffectModulePopArt::kID, "", nullptr},
      {"Glow", GlowEffect::kID, "", nullptr},
      {"Soft Focus", SoftFocus::kID, "", nullptr},
      {"Line Art", EffectModuleLineArt::kID, "", nullptr},
      {"Flip", EffectModuleFlip::kID, "flop", nullptr},
      {"Diffuse", EffectModuleDiffuse::kID, "spread", rows({{1, false}})},
      {"Oil Painting", EffectModuleOilPainting::kID, "paint", rows({{0, 60}})},
      {"Water Drops", EffectModuleWaterdrops::kID, "", nullptr},
      {"Wave", EffectModuleWave::kID, "wave", rows({{0, 50}})},
      {"Motion Blur", EffectModuleMotionBlur::kID, "motion-blur", rows({{2, 30}, {3, 50}})},
      {"Page Curl", PageCurlEffectModule::kID, "", nullptr},
      {"Little Planets", LittlePlanetsEffectModule::kID, "distort DePolar", nullptr},
      {"Noise Generator", NoiseGeneratorModule::kID, "noise", nullptr},
      {"Split Toned", SplitTonedEffectModule::kID, "", nullptr},
  };
  // The effects' Register goes along as a pointer and is not called on this line.
  ModuleBench::Register(&ArtisticFilterEffects::Register, cases);
  return true;
}();

} // namespace
