// Captions the border windows share with the menus' texts: looked up under
// their owner's keys, so that one translation serves both.
#pragma once

#include "platform/framework/Localization.h"

namespace BorderCaptions {
PD_LOCALIZED(kType, "Captions.kType", "Type:");
PD_LOCALIZED(kEditClear, "Menus.kEditClear", "&Remove");
PD_LOCALIZED(kShare1ClickViaEmail, "Menus.kShare1ClickViaEmail", "Share via e-mail...");
} // namespace BorderCaptions
