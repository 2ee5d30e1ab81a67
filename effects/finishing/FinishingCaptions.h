// Captions these modules share with other owners' texts: looked up under
// the owners' keys, so that one translation serves both.
#pragma once

#include "platform/framework/Localization.h"

namespace FinishingCaptions {
PD_LOCALIZED(kEffectModuleDiffuseName, "EffectModuleDiffuse.kEffectModuleDiffuseName", "Diffuse");
PD_LOCALIZED(kEffectModuleWaveName, "EffectModuleWave.kEffectModuleWaveName", "Wave");
PD_LOCALIZED(kKind, "Captions.kKind", "Kind:");
} // namespace FinishingCaptions
