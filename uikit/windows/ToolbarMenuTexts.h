// The texts of the View menu's toolbar item, which a window sets as its
// toolbar shows or hides. They belong to the menu bar's texts (Menus.h of the
// menus folder), which include them from here.
#pragma once

#include "platform/framework/Localization.h"

namespace Menus {
PD_LOCALIZED(kViewHideToolBar, "Menus.kViewHideToolBar", "Hide Toolbar");
PD_LOCALIZED(kViewHideToolBarHidden, "Menus.kViewHideToolBarHidden", "Show Toolbar");
} // namespace Menus
