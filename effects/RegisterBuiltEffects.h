// Registers with the catalogue the makers of every effects folder the
// including target links, as its PD_EFFECTS_<FOLDER> definitions say: the
// catalogue test and the catalogue benchmark run them all. An effects folder
// adds its registration below.
#pragma once

#ifdef PD_EFFECTS_FIXING
#include "effects/fixing/RegisterFixingEffects.h"
#endif
#ifdef PD_EFFECTS_COLOR
#include "effects/color/RegisterColorEffects.h"
#endif
#ifdef PD_EFFECTS_ARTISTIC_GENERATORS
#include "effects/artistic_generators/RegisterArtisticGeneratorEffects.h"
#endif
#ifdef PD_EFFECTS_ARTISTIC_FILTERS
#include "effects/artistic_filters/ArtisticFilterEffects.h"
#endif
#ifdef PD_EFFECTS_FINISHING
#include "effects/finishing/RegisterFinishingEffects.h"
#endif
#ifdef PD_EFFECTS_TEXT
#include "text/RegisterTextEffects.h"
#endif

inline void RegisterBuiltEffects() {
#ifdef PD_EFFECTS_FIXING
  RegisterFixingEffects();
#endif
#ifdef PD_EFFECTS_COLOR
  RegisterColorEffects();
#endif
#ifdef PD_EFFECTS_ARTISTIC_GENERATORS
  RegisterArtisticGeneratorEffects();
#endif
#ifdef PD_EFFECTS_ARTISTIC_FILTERS
  ArtisticFilterEffects::Register();
#endif
#ifdef PD_EFFECTS_FINISHING
  RegisterFinishingEffects();
#endif
#ifdef PD_EFFECTS_TEXT
  RegisterTextEffects();
#endif
}
