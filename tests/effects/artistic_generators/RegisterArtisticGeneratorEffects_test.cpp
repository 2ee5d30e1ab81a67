#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"

#include <gtest/gtest.h>

#include "effects/artistic_generators/BunchODuvidaEffect.h"
#include "effects/artistic_generators/EffectModuleConfetti.h"
#include "effects/artistic_generators/EffectModuleHalftone.h"
#include "effects/artistic_generators/EffectModuleMosaic.h"
#include "effects/artistic_generators/EffectModuleSegment.h"
#include "effects/artistic_generators/EffectModuleString.h"
#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"

TEST(RegisterArtisticGeneratorEffects, EveryModuleReplacesItsPlaceholder) {
  RegisterArtisticGeneratorEffects();
  plumoraProcessorLite processor;
  auto make = [&](const char* id) {
    const EffectCatalogue::Entry* e = EffectCatalogue::Find(id);
    EXPECT_TRUE(e) << id;
    return e ? EffectCatalogue::MakeModule(*e, processor) : nullptr;
  };
  EXPECT_TRUE(std::dynamic_pointer_cast<BunchODuvidaEffect>(make(BunchODuvidaEffect::kModuleID)));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<EffectModuleConfetti>(make(EffectModuleConfetti::kModuleID)));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<EffectModuleHalftone>(make(EffectModuleHalftone::kModuleID)));
  EXPECT_TRUE(std::dynamic_pointer_cast<EffectModuleMosaic>(make(EffectModuleMosaic::kModuleID)));
  EXPECT_TRUE(std::dynamic_pointer_cast<EffectModuleSegment>(make(EffectModuleSegment::kModuleID)));
  EXPECT_TRUE(std::dynamic_pointer_cast<EffectModuleString>(make(EffectModuleString::kModuleID)));
  // Each one answers the catalogue's identity and name.
  for (const char* id : {BunchODuvidaEffect::kModuleID, EffectModuleConfetti::kModuleID,
                         EffectModuleHalftone::kModuleID, EffectModuleMosaic::kModuleID,
                         EffectModuleSegment::kModuleID, EffectModuleString::kModuleID}) {
    effectModuleRef m = make(id);
    EXPECT_EQ(m->ID, EffectCatalogue::Find(id)->ID);
    EXPECT_EQ(m->Name, EffectCatalogue::Find(id)->Name);
  }
  EffectCatalogue::ClearRegistrations();
}
