// Localisable captions of the menus and toolbar that windows and effect rows use too.
#pragma once

#include "platform/framework/Localization.h"

namespace Captions {
PD_LOCALIZED(kType, "Captions.kType", "Type:");
PD_LOCALIZED(kName, "Captions.kName", "Name:");
PD_LOCALIZED(kCancel, "Captions.kCancel", "Cancel");
} // namespace Captions
