// Texts that name the program.
#pragma once

#include "platform/framework/Localization.h"

namespace GlobalApplicationSpecificProperties {

PD_LOCALIZED(ApplicationName, "GlobalApplicationSpecificProperties.ApplicationName",
             "Plumora Duvida");

} // namespace GlobalApplicationSpecificProperties
