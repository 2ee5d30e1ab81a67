#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"

#include "effects/artistic_generators/BunchODuvidaEffect.h"
#include "effects/artistic_generators/EffectModuleConfetti.h"
#include "effects/artistic_generators/EffectModuleHalftone.h"
#include "effects/artistic_generators/EffectModuleMosaic.h"
#include "effects/artistic_generators/EffectModuleSegment.h"
#include "effects/artistic_generators/EffectModuleString.h"
#include "engine/EffectCatalogue.h"

void RegisterArtisticGeneratorEffects() {
  EffectCatalogue::RegisterModule<BunchODuvidaEffect>(BunchODuvidaEffect::kModuleID);
  EffectCatalogue::RegisterModule<EffectModuleConfetti>(EffectModuleConfetti::kModuleID);
  EffectCatalogue::RegisterModule<EffectModuleHalftone>(EffectModuleHalftone::kModuleID);
  EffectCatalogue::RegisterModule<EffectModuleMosaic>(EffectModuleMosaic::kModuleID);
  EffectCatalogue::RegisterModule<EffectModuleSegment>(EffectModuleSegment::kModuleID);
  EffectCatalogue::RegisterModule<EffectModuleString>(EffectModuleString::kModuleID);
}
