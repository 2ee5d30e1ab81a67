#include "effects/finishing/RegisterFinishingEffects.h"

#include "effects/finishing/EffectModuleDateStamp.h"
#include "effects/finishing/EffectModuleGloss.h"
#include "effects/finishing/EffectModuleOutline.h"
#include "effects/finishing/EffectModuleReflection.h"
#include "effects/finishing/EffectModuleVignette.h"
#include "effects/finishing/waterdamage.h"
#include "engine/EffectCatalogue.h"

namespace {

template <typename T> void registerModule(const char* id) {
  EffectCatalogue::Register(id, [](plumoraProcessorLite&) { return effectModule::Make<T>(); });
}

} // namespace

void RegisterFinishingEffects() {
  EffectCatalogue::Register(EffectModuleDateStamp::kModuleID, [](plumoraProcessorLite& processor) {
    auto m = std::make_shared<EffectModuleDateStamp>();
    m->Constructor(&processor);
    return m;
  });
  registerModule<EffectModuleOutline>(EffectModuleOutline::kModuleID);
  registerModule<EffectModuleVignette>(EffectModuleVignette::kModuleID);
  registerModule<EffectModuleGloss>(EffectModuleGloss::kModuleID);
  registerModule<EffectModuleReflection>(EffectModuleReflection::kModuleID);
  registerModule<waterdamage>(waterdamage::kModuleID);
}
