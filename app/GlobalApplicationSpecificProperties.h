// Texts that name the program and its publisher, and their web addresses.
#pragma once

#include <string>

#include "platform/framework/Localization.h"

namespace GlobalApplicationSpecificProperties {

PD_LOCALIZED(ApplicationName, "GlobalApplicationSpecificProperties.ApplicationName",
             "Plumora Duvida");
PD_LOCALIZED(ApplicationPublisherName,
             "GlobalApplicationSpecificProperties.ApplicationPublisherName", "Kelvanto");
PD_LOCALIZED(URLApplicationWebPage, "GlobalApplicationSpecificProperties.URLApplicationWebPage",
             "https://www.plumoraduvida.com/");
// The publisher's web site: a setting of the installation (ServiceSettings),
// "" when none was set.
std::string URLApplicationPublisher(const std::string& language = "");

} // namespace GlobalApplicationSpecificProperties
