#include "effects/color/RegisterColorEffects.h"

#include "effects/color/BleachedEffect.h"
#include "effects/color/EffectModuleBitDepth.h"
#include "effects/color/EffectModuleChannelContrast.h"
#include "effects/color/EffectModuleColorize.h"
#include "effects/color/EffectModuleDuoTone.h"
#include "effects/color/EffectModuleGreyScale.h"
#include "effects/color/EffectModuleHueSaturation.h"
#include "effects/color/EffectModuleInterlace.h"
#include "effects/color/EffectModuleInverse.h"
#include "effects/color/EffectModuleOverBurn.h"
#include "effects/color/EffectModuleOverlay.h"
#include "effects/color/EffectModulePosterize.h"
#include "effects/color/EffectModuleSepia.h"
#include "effects/color/EffectModuleTechnicolor.h"
#include "effects/color/GammeEffectModule.h"
#include "effects/color/VibrancyEffectModule.h"
#include "engine/EffectCatalogue.h"

namespace {

template <typename T> void registerModule(const char* id) {
  EffectCatalogue::Register(id, [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}

} // namespace

void RegisterColorEffects() {
  registerModule<BleachedEffect>(BleachedEffect::kModuleID);
  registerModule<EffectModuleBitDepth>(EffectModuleBitDepth::kModuleID);
  registerModule<EffectModuleDuoTone>(EffectModuleDuoTone::kModuleID);
  registerModule<EffectModuleChannelContrast>(EffectModuleChannelContrast::kModuleID);
  registerModule<EffectModuleColorize>(EffectModuleColorize::kModuleID);
  registerModule<EffectModuleTechnicolor>(EffectModuleTechnicolor::kModuleID);
  registerModule<GammeEffectModule>(GammeEffectModule::kModuleID);
  registerModule<EffectModuleGreyScale>(EffectModuleGreyScale::kModuleID);
  registerModule<EffectModuleHueSaturation>(EffectModuleHueSaturation::kModuleID);
  registerModule<EffectModuleInterlace>(EffectModuleInterlace::kModuleID);
  registerModule<EffectModuleInverse>(EffectModuleInverse::kModuleID);
  registerModule<EffectModuleOverBurn>(EffectModuleOverBurn::kModuleID);
  EffectCatalogue::Register(EffectModuleOverlay::kModuleID, [](plumoraProcessorLite& processor) {
    auto m = effectModule::Make<EffectModuleOverlay>();
    m->myProcessor = &processor;
    return m;
  });
  registerModule<EffectModulePosterize>(EffectModulePosterize::kModuleID);
  registerModule<EffectModuleSepia>(EffectModuleSepia::kModuleID);
  registerModule<VibrancyEffectModule>(VibrancyEffectModule::kModuleID);
}
