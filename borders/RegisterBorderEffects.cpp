/*
 * Registers the border module's class in the effect catalogue under its module ID.
 */
#include "borders/RegisterBorderEffects.h"

#include "borders/EffectModuleBorder.h"
#include "engine/EffectCatalogue.h"

void RegisterBorderEffects() {
  EffectCatalogue::RegisterModule<EffectModuleBorder>(EffectModuleBorder::kModuleID);
}
