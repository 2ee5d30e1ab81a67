#include "effects/fixing/RegisterFixingEffects.h"

#include "effects/fixing/EffectModuleAutoContrast.h"
#include "effects/fixing/EffectModuleAutoLevels.h"
#include "effects/fixing/EffectModuleBarrelDistortion.h"
#include "effects/fixing/EffectModuleBrightnessContrast.h"
#include "effects/fixing/EffectModuleColorAdjuster.h"
#include "effects/fixing/EffectModuleDigitalFlash.h"
#include "effects/fixing/EffectModuleExposure.h"
#include "effects/fixing/EffectModuleLevels.h"
#include "effects/fixing/EffectModuleRedEyeREduction.h"
#include "effects/fixing/EffectModuleShadowsHighlight.h"
#include "effects/fixing/EffectModuleSharpen.h"
#include "effects/fixing/EffectModuleStraighten.h"
#include "effects/fixing/EffectModuleWhiteBalance.h"
#include "effects/fixing/HDRRecovery.h"
#include "effects/fixing/UnsharpmaskModule.h"
#include "engine/EffectCatalogue.h"

namespace {

template <typename T> void registerModule() {
  EffectCatalogue::Register(T::kModuleID,
                            [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}

} // namespace

void RegisterFixingEffects() {
  registerModule<EffectModuleAutoContrast>();
  registerModule<EffectModuleAutoLevels>();
  registerModule<EffectModuleBarrelDistortion>();
  registerModule<EffectModuleBrightnessContrast>();
  registerModule<EffectModuleColorAdjuster>();
  registerModule<HDRRecovery>();
  registerModule<EffectModuleWhiteBalance>();
  registerModule<EffectModuleDigitalFlash>();
  registerModule<EffectModuleExposure>();
  registerModule<EffectModuleLevels>();
  registerModule<EffectModuleRedEyeREduction>();
  registerModule<EffectModuleShadowsHighlight>();
  registerModule<EffectModuleSharpen>();
  registerModule<UnsharpmaskModule>();
  registerModule<EffectModuleStraighten>();
}
