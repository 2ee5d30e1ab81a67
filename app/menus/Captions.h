// Localisable captions of the menus and toolbar that effect rows use too.
#pragma once

#include "platform/framework/Localization.h"

namespace Captions {
PD_LOCALIZED(kType, "Captions.kType", "Type:");
} // namespace Captions
