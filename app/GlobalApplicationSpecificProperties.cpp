/*
 * Builds the publisher's address at each call, handing the current ServiceSettings value to the
 * localization lookup together with key and language.
 */
#include "app/GlobalApplicationSpecificProperties.h"

#include "app/ServiceSettings.h"

namespace GlobalApplicationSpecificProperties {

std::string URLApplicationPublisher(const std::string& language) {
  return Localization::Text("GlobalApplicationSpecificProperties.URLApplicationPublisher",
                            ServiceSettings::Value(ServiceSettings::kPublisherWebSite), language);
}

} // namespace GlobalApplicationSpecificProperties
