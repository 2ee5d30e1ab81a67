/*
 * Registers a maker that creates a new text module and ties it to the given processor.
 */
#include "text/RegisterTextEffects.h"

#include "engine/EffectCatalogue.h"
#include "text/EffectModuleText.h"

void RegisterTextEffects() {
  EffectCatalogue::Register(EffectModuleText::kModuleID, [](plumoraProcessorLite& processor) {
    auto m = std::make_shared<EffectModuleText>();
    m->Constructor(&processor);
    return m;
  });
}
