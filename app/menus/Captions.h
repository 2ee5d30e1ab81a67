// Localisable short texts that several windows share: dialog buttons, field
// labels (ending in a colon), units and section headers.
#pragma once

#include "platform/framework/Localization.h"

namespace Captions {
PD_LOCALIZED(kOK, "Captions.kOK", "OK");
PD_LOCALIZED(kWidth, "Captions.kWidth", "Width:");
PD_LOCALIZED(kHeight, "Captions.kHeight", "Height:");
PD_LOCALIZED(kResolution, "Captions.kResolution", "Resolution:");
PD_LOCALIZED(kScaleToFit, "Captions.kScaleToFit", "Scale to fit within");
PD_LOCALIZED(kScale, "Captions.kScale", "Scale:");
PD_LOCALIZED(kPixels, "Captions.kPixels", "Pixels");
PD_LOCALIZED(kPercent, "Captions.kPercent", "Percent");
PD_LOCALIZED(kInches, "Captions.kInches", "Inches");
PD_LOCALIZED(kMillimeters, "Captions.kMillimeters", "MM");
PD_LOCALIZED(kPixelsPerInch, "Captions.kPixelsPerInch", "pixels/inch");
PD_LOCALIZED(kCancel, "Captions.kCancel", "Cancel");
PD_LOCALIZED(kSave, "Captions.kSave", "Save");
PD_LOCALIZED(kQuality, "Captions.kQuality", "Quality:");
PD_LOCALIZED(kScaleProportionally, "Captions.kScaleProportionally", "Scale proportionally");
PD_LOCALIZED(kName, "Captions.kName", "Name:");
PD_LOCALIZED(kContactHeader, "Captions.kContactHeader", "Contact");
PD_LOCALIZED(kContactLink, "Captions.kContactLink", "Contact:");
PD_LOCALIZED(kInformationHeader, "Captions.kInformationHeader", "Information");
PD_LOCALIZED(kDontSave, "Captions.kDontSave", "&Don't Save");
PD_LOCALIZED(kDescription, "Captions.kDescription", "Description:");
PD_LOCALIZED(kCreatorName, "Captions.kCreatorName", "Creator:");
PD_LOCALIZED(kType, "Captions.kType", "Type:");
PD_LOCALIZED(kUpdate, "Captions.kUpdate", "Update");
PD_LOCALIZED(kKind, "Captions.kKind", "Kind:");
} // namespace Captions
