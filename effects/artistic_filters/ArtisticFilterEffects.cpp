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
#include "engine/EffectCatalogue.h"

namespace ArtisticFilterEffects {
namespace {

template <typename T> void registerModule() {
  EffectCatalogue::Register(T::kID, [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}

} // namespace

void Register() {
  registerModule<EffectModuleGaussianBlur>();
  EffectCatalogue::Register(EffectModuleForegroundScale::kID, [](plumoraProcessorLite& processor) {
    auto module = effectModule::Make<EffectModuleForegroundScale>();
    module->myProcessor = &processor;
    return module;
  });
  registerModule<EffectModuleBackgroundScale>();
  registerModule<EffectModuleTexture>();
  registerModule<EffectModulePopArt>();
  registerModule<GlowEffect>();
  registerModule<SoftFocus>();
  registerModule<EffectModuleLineArt>();
  registerModule<EffectModuleFlip>();
  registerModule<EffectModuleDiffuse>();
  registerModule<EffectModuleOilPainting>();
  registerModule<EffectModuleWaterdrops>();
  registerModule<EffectModuleWave>();
  registerModule<EffectModuleMotionBlur>();
  registerModule<PageCurlEffectModule>();
  registerModule<LittlePlanetsEffectModule>();
  registerModule<NoiseGeneratorModule>();
  registerModule<SplitTonedEffectModule>();
}

} // namespace ArtisticFilterEffects
