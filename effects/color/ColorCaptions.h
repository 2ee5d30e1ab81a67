// Captions these modules share with other owners' texts: looked up under
// the owners' keys, so that one translation serves both.
#pragma once

#include "platform/framework/Localization.h"

namespace ColorCaptions {
PD_LOCALIZED(kDark, "EffectModuleLevels.kDark", "Black:");
PD_LOCALIZED(kLight, "EffectModuleLevels.kLight", "White:");
PD_LOCALIZED(kType, "Captions.kType", "Type:");
PD_LOCALIZED(kScale, "Captions.kScale", "Scale:");
} // namespace ColorCaptions
