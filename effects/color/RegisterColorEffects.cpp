#include "effects/color/RegisterColorEffects.h"

#include "effects/color/EffectModuleBitDepth.h"
#include "effects/color/EffectModuleChannelContrast.h"
#include "effects/color/EffectModuleColorize.h"
#include "effects/color/EffectModuleDuoTone.h"
#include "effects/color/EffectModuleInterlace.h"
#include "effects/color/EffectModuleOverBurn.h"
#include "effects/color/EffectModulePosterize.h"
#include "effects/color/EffectModuleTechnicolor.h"
#include "effects/color/VibrancyEffectModule.h"
#include "engine/EffectCatalogue.h"

namespace {

template <typename T> void registerModule(const char* id) {
  EffectCatalogue::Register(id, [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}

} // namespace

void RegisterColorEffects() {
  registerModule<EffectModuleBitDepth>(EffectModuleBitDepth::kModuleID);
  registerModule<EffectModuleDuoTone>(EffectModuleDuoTone::kModuleID);
  registerModule<EffectModuleChannelContrast>(EffectModuleChannelContrast::kModuleID);
  registerModule<EffectModuleColorize>(EffectModuleColorize::kModuleID);
  registerModule<EffectModuleTechnicolor>(EffectModuleTechnicolor::kModuleID);
  registerModule<EffectModuleInterlace>(EffectModuleInterlace::kModuleID);
  registerModule<EffectModuleOverBurn>(EffectModuleOverBurn::kModuleID);
  registerModule<EffectModulePosterize>(EffectModulePosterize::kModuleID);
  registerModule<VibrancyEffectModule>(VibrancyEffectModule::kModuleID);
}
