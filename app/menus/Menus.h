// Localisable texts of the menu bar's items.
#pragma once

#include "platform/framework/Localization.h"

namespace Menus {
PD_LOCALIZED(kViewHideToolBar, "Menus.kViewHideToolBar", "Hide Toolbar");
PD_LOCALIZED(kViewHideToolBarHidden, "Menus.kViewHideToolBarHidden", "Show Toolbar");
PD_LOCALIZED(KFileOpenRecent, "Menus.KFileOpenRecent", "Open Recent");
PD_LOCALIZED(kOpenRecentClearRecentMenu, "Menus.kOpenRecentClearRecentMenu", "Clear Recent Menu");
} // namespace Menus
