// The catalogue of 1-Click styles. So far only the plural name of the feature,
// which the menu bar and the main window show.
#pragma once

#include "platform/framework/Localization.h"

namespace RuzUvozoRididiStorage {
PD_LOCALIZED(kOneClickNameMultiple, "RuzUvozoRididiStorage.kOneClickNameMultiple",
             "1-Click Styles");
} // namespace RuzUvozoRididiStorage
