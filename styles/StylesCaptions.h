// Captions the style editor shares with the menus' texts: looked up under
// their owner's keys, so that one translation serves both.
#pragma once

#include "platform/framework/Localization.h"

namespace StylesCaptions {
PD_LOCALIZED(kCancel, "Captions.kCancel", "Cancel");
PD_LOCALIZED(kSave, "Captions.kSave", "Save");
PD_LOCALIZED(kName, "Captions.kName", "Name:");
PD_LOCALIZED(kDescription, "Captions.kDescription", "Description:");
PD_LOCALIZED(kCreatorName, "Captions.kCreatorName", "Creator:");
PD_LOCALIZED(kContactLink, "Captions.kContactLink", "Contact:");
PD_LOCALIZED(kInformationHeader, "Captions.kInformationHeader", "Information");
PD_LOCALIZED(kContactHeader, "Captions.kContactHeader", "Contact");
PD_LOCALIZED(kUpdate, "Captions.kUpdate", "Update");
} // namespace StylesCaptions
