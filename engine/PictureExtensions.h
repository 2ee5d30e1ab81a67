// Display names of the sixteen blend modes, and the filler of the blend-mode
// pop-up menu.
#pragma once

#include <string>

#include "platform/framework/Localization.h"

class PopupMenu;

namespace PictureExtensions {
PD_LOCALIZED(kBlendNameNormal, "PictureExtensions.kBlendNameNormal", "Normal");
PD_LOCALIZED(kBlendNameMultiply, "PictureExtensions.kBlendNameMultiply", "Multiply");
PD_LOCALIZED(kBlendNameScreen, "PictureExtensions.kBlendNameScreen", "Screen");
PD_LOCALIZED(kBlendNameOverlay, "PictureExtensions.kBlendNameOverlay", "Overlay");
PD_LOCALIZED(kBlendNameDarken, "PictureExtensions.kBlendNameDarken", "Darken");
PD_LOCALIZED(kBlendNameLighten, "PictureExtensions.kBlendNameLighten", "Lighten");
PD_LOCALIZED(kBlendNameColorDodge, "PictureExtensions.kBlendNameColorDodge", "Color Dodge");
PD_LOCALIZED(kBlendNameColorBurn, "PictureExtensions.kBlendNameColorBurn", "Color Burn");
PD_LOCALIZED(kBlendNameSoftLight, "PictureExtensions.kBlendNameSoftLight", "Soft Light");
PD_LOCALIZED(kBlendNamehardLight, "PictureExtensions.kBlendNamehardLight", "Hard Light");
PD_LOCALIZED(kBlendNameDifference, "PictureExtensions.kBlendNameDifference", "Difference");
PD_LOCALIZED(kBlendNameExclusion, "PictureExtensions.kBlendNameExclusion", "Exclusion");
PD_LOCALIZED(kBlendNameHue, "PictureExtensions.kBlendNameHue", "Hue");
PD_LOCALIZED(kBlendNameSaturation, "PictureExtensions.kBlendNameSaturation", "Saturation");
PD_LOCALIZED(kBlendNameColor, "PictureExtensions.kBlendNameColor", "Color");
PD_LOCALIZED(kBlendNameLuminosity, "PictureExtensions.kBlendNameLuminosity", "Luminosity");

// The name of mode 0..15 in the current language; "" for any other number.
std::string BlendModeName(int mode);

// Appends the sixteen names, mode 0 first; selects nothing. Nil raises
// NilObjectException.
void PopulatePopupMenuWithAvailableBlendModes(PopupMenu* menu);
} // namespace PictureExtensions
