#include "effects/color/RegisterColorEffects.h"

#include "effects/color/EffectModuleTechnicolor.h"
#include "engine/EffectCatalogue.h"

namespace {

template <typename T> void registerModule(const char* id) {
  EffectCatalogue::Register(id, [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}

} // namespace

void RegisterColorEffects() {
  registerModule<EffectModuleTechnicolor>(EffectModuleTechnicolor::kModuleID);
}
