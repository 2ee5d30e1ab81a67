// Localisable texts of the menu items, the context-menu items and a few
// toolbar captions. A single "&" marks the access key of an item or button,
// "&&" shows one "&"; "<ApplicationName>" is replaced by the start-up in the
// two items that show it.
#pragma once

#include "platform/framework/Localization.h"

namespace Menus {

// The File menu and its Open Recent and Share Via submenus.
PD_LOCALIZED(kFileClose, "Menus.kFileClose", "&Close Window");
// The File texts mark C, I, O, P, Q, R and S as access keys, each once. A new marker in this menu
// needs a letter outside that set, or one key press would fit two items.
PD_LOCALIZED(kFileGetInfo, "Menus.kFileGetInfo", "Get &Info...");
PD_LOCALIZED(kFileOpen, "Menus.kFileOpen", "&Open...");
// The capital K is part of both the name and its key string; callers and translations must use
// this spelling.
PD_LOCALIZED(KFileOpenRecent, "Menus.KFileOpenRecent", "Open Recent");
// The toolbar's Page Setup button has its own text, PageSetupCaption in ToolButtons.h. The words
// are the same but the entries are separate, so rewording one leaves the other as it was.
PD_LOCALIZED(kFilePageSetup, "Menus.kFilePageSetup", "Page Setup...");
PD_LOCALIZED(kFilePrint, "Menus.kFilePrint", "&Print...");
PD_LOCALIZED(kFileQuit, "Menus.kFileQuit", "&Quit");
// Also the caption of the toolbar's Rewind button, so a new wording or access key here changes the
// menu item and the button together.
PD_LOCALIZED(kFileRestoreToOriginal, "Menus.kFileRestoreToOriginal", "&Rewind To Original");
PD_LOCALIZED(kFileSave, "Menus.kFileSave", "&Save");
PD_LOCALIZED(kFileShowInFinder, "Menus.kFileShowInFinder", "Show In Finder");
// Serves as the Share button's caption on the toolbar as well, which is why ToolButtons.h has only
// a help tag for that button.
PD_LOCALIZED(kFileShare, "Menus.kFileShare", "Share Via");
PD_LOCALIZED(kOpenRecentClearRecentMenu, "Menus.kOpenRecentClearRecentMenu", "Clear Recent Menu");
PD_LOCALIZED(kFileMoveToTrash, "Menus.kFileMoveToTrash", "Move To Trash");
PD_LOCALIZED(kFileAddToFavorites, "Menus.kFileAddToFavorites", "Add To Favorites");
// Ends in a carriage return, which the menu does not show.
PD_LOCALIZED(kFileSaveStyleAs, "Menus.kFileSaveStyleAs", "Save Settings as 1-Click Style...\r");
// The user sees "Export..." although the name speaks of saving a copy; search by the text to get
// from the screen to this entry.
PD_LOCALIZED(kFileSaveCopyAs, "Menus.kFileSaveCopyAs", "Export...");
PD_LOCALIZED(kAddToSidebar, "Menus.kAddToSidebar", "Add To Sidebar");
PD_LOCALIZED(kQuickLook, "Menus.kQuickLook", "Quick Look");
PD_LOCALIZED(kFileNewFromClipboard, "Menus.kFileNewFromClipboard", "New From Clipboard");
PD_LOCALIZED(kShareViaPlumCard, "Menus.kShareViaPlumCard", "Plum Card...");
PD_LOCALIZED(kShareViaEmail, "Menus.kShareViaEmail", "e-mail...");
PD_LOCALIZED(kFileNewFromiSight, "Menus.kFileNewFromiSight", "New From iSight Camera...");
PD_LOCALIZED(kFileShowOriginal, "Menus.kFileShowOriginal", "Show Original");
PD_LOCALIZED(kShareCurrentiChat, "Menus.kShareCurrentiChat", "Current iChat Conversation");

// The Edit menu. The rotate texts hold U+02D9 (dot above) after the number.
PD_LOCALIZED(kEditClear, "Menus.kEditClear", "&Remove");
// Doubles as the caption of the toolbar's Undo button. The access keys of the Edit texts are R, U,
// O, T, C, P, A and N, each marked once, so a new item needs another letter.
PD_LOCALIZED(kEditUndo, "Menus.kEditUndo", "&Undo");
// The marker may stand inside a word: this shows "Redo" with the last letter as its access key,
// since R already belongs to "Remove" in the same menu.
PD_LOCALIZED(kEditRedo, "Menus.kEditRedo", "Red&o");
PD_LOCALIZED(kEditCut, "Menus.kEditCut", "Cu&t");
PD_LOCALIZED(kEditCopy, "Menus.kEditCopy", "&Copy");
PD_LOCALIZED(kEditPaste, "Menus.kEditPaste", "&Paste");
PD_LOCALIZED(kEditSelectAll, "Menus.kEditSelectAll", "Select &All");
PD_LOCALIZED(kEditSelectNone, "Menus.kEditSelectNone", "Select &None");
PD_LOCALIZED(kEditPreferences, "Menus.kEditPreferences", "Preferences...");
PD_LOCALIZED(kEditPasteStyle, "Menus.kEditPasteStyle", "Paste Style");
// The dot above is not the degree sign U+00B0, so a search for the degree sign finds none of the
// three rotate texts. It is outside ASCII too: the file has to keep its encoding when it is saved,
// or the menu shows other characters.
PD_LOCALIZED(kRotateAndFlipRotate90, "Menus.kRotateAndFlipRotate90", "Rotate 90˙ Clockwise");
PD_LOCALIZED(kRotateAndFlipRotate180, "Menus.kRotateAndFlipRotate180", "Rotate 180˙ Clockwise");
// A turn of 270 degrees clockwise ends where 90 degrees counterclockwise does; the menu has no
// separate text for the latter.
PD_LOCALIZED(kRotateAndFlipRotate270, "Menus.kRotateAndFlipRotate270", "Rotate 270˙ Clockwise");
PD_LOCALIZED(kRotateAndFlipFlipHorizontally, "Menus.kRotateAndFlipFlipHorizontally",
             "Flip Horizontally");
PD_LOCALIZED(kRotateAndFlipFlipVertically, "Menus.kRotateAndFlipFlipVertically", "Flip Vertically");
PD_LOCALIZED(kEditCrop, "Menus.kEditCrop", "Crop");
PD_LOCALIZED(kEditClearStyle, "Menus.kEditClearStyle", "Clear Style");
PD_LOCALIZED(kEditChangeOrientation, "Menus.kEditChangeOrientation", "Change Orientation");
PD_LOCALIZED(kFileApplyLastStyle, "Menus.kFileApplyLastStyle", "Use Style From Last PIcture");

// The View menu and its toolbar submenu.
PD_LOCALIZED(kViewHideToolBar, "Menus.kViewHideToolBar", "Hide Toolbar");
PD_LOCALIZED(kViewCustomizeToolbar, "Menus.kViewCustomizeToolbar", "Customize Toolbar");
PD_LOCALIZED(kViewBrowseMyDuvida, "Menus.kViewBrowseMyDuvida", "Photo Browser");
// Shows as "Before & After". With a single "&" the sign would vanish and be taken as an access key
// marker. "Icon && Text" below doubles it for the same reason.
PD_LOCALIZED(kViewBeforeAndAfter, "Menus.kViewBeforeAndAfter", "Before && After");
PD_LOCALIZED(kViewFullScreenPicture, "Menus.kViewFullScreenPicture", "Picture Full Screen");
PD_LOCALIZED(kViewAdvancedOptions, "Menus.kViewAdvancedOptions", "Advanced Options");
PD_LOCALIZED(kViewShowHiddenFiles, "Menus.kViewShowHiddenFiles", "Show Hidden Files");
PD_LOCALIZED(kViewAsIcons, "Menus.kViewAsIcons", "As Icons");
PD_LOCALIZED(kViewAsList, "Menus.kViewAsList", "As List");
PD_LOCALIZED(kViewAsColumns, "Menus.kViewAsColumns", "As Columns");
PD_LOCALIZED(kViewToolbarIconText, "Menus.kViewToolbarIconText", "Icon && Text");
PD_LOCALIZED(kViewToolbarIconOnly, "Menus.kViewToolbarIconOnly", "Icon Only");
PD_LOCALIZED(kViewToolbarTextOnly, "Menus.kViewToolbarTextOnly", "Text Only");
PD_LOCALIZED(kViewToolbarUseSmallSize, "Menus.kViewToolbarUseSmallSize", "Use Small Size");

// The Window menu.
PD_LOCALIZED(kWindowMinimize, "Menus.kWindowMinimize", "Minimize");
PD_LOCALIZED(kWindowZoom, "Menus.kWindowZoom", "Zoom");
PD_LOCALIZED(kWindowBringAllToFront, "Menus.kWindowBringAllToFront", "Bring All To Front");

// The Help menu.
PD_LOCALIZED(kHelpCheckForUpdate, "Menus.kHelpCheckForUpdate", "Update <ApplicationName>...");
PD_LOCALIZED(kHelpappNameGettingStarted, "Menus.kHelpappNameGettingStarted", "Getting Started");
// The placeholder must stay in a translation exactly as written, angle brackets included, because
// the start-up looks for it to put the application's name in. The update item above follows the
// same rule.
PD_LOCALIZED(kHelpAboutappName, "Menus.kHelpAboutappName", "About <ApplicationName>");
PD_LOCALIZED(kHelpCheckFAQS, "Menus.kHelpCheckFAQS", "Frequently Asked Questions");
PD_LOCALIZED(kHelpSalesRelated, "Menus.kHelpSalesRelated", "Ask A Sales Question...");
PD_LOCALIZED(kHelpeMailSupport, "Menus.kHelpeMailSupport", "E-mail Support...");
PD_LOCALIZED(kHelpTipsandTricks, "Menus.kHelpTipsandTricks", "More Tutorials");
PD_LOCALIZED(kCommunityFacebook, "Menus.kCommunityFacebook",
             "Be a Plumora Duvida fan on Facebook...");
// The community texts spell product and publisher names out instead of using the placeholder, so
// the start-up's replacement does not reach them; a change of name has to be made in each text.
PD_LOCALIZED(kCommunityFlickr, "Menus.kCommunityFlickr", "The Plumora Duvida Flickr Group");
PD_LOCALIZED(kCommunityOtherProducts, "Menus.kCommunityOtherProducts",
             "See other Kelvanto products");
PD_LOCALIZED(kCommunityReadKelvantoBlog, "Menus.kCommunityReadKelvantoBlog", "Kelvanto's Blog");
PD_LOCALIZED(kCommunityTellAFriend, "Menus.kCommunityTellAFriend", "Tell A Friend");
PD_LOCALIZED(kCommunityTwitter, "Menus.kCommunityTwitter", "Tweet about Plumora Duvida...");

// Texts of other menus, of the toolbar and of items the windows retitle.
PD_LOCALIZED(kFileRestoreToOriginalBalloonHelp, "Menus.kFileRestoreToOriginalBalloonHelp",
             "Restores the picture to how it was before.");
// The counterpart of kViewHideToolBar: the name tells the state, a hidden toolbar, and the text
// tells what choosing the item then does.
PD_LOCALIZED(kViewHideToolBarHidden, "Menus.kViewHideToolBarHidden", "Show Toolbar");
// Unlike kFileOpen, this has neither an access key nor trailing dots, so the two cannot stand in
// for each other.
PD_LOCALIZED(kOpen, "Menus.kOpen", "Open");
PD_LOCALIZED(kOpenEnclosingFolder, "Menus.kOpenEnclosingFolder", "Open Enclosing Folder");
PD_LOCALIZED(kRemoveFromSidebar, "Menus.kRemoveFromSidebar", "Remove From Sidebar");
PD_LOCALIZED(kEdit1Click, "Menus.kEdit1Click", "Edit This 1-Click Style");
PD_LOCALIZED(kShare1ClickViaEmail, "Menus.kShare1ClickViaEmail", "Share via e-mail...");
// Shows as: Close "Print & Layouts". The toolbar's ClosePrintLayout button uses it twice, as its
// caption and as its help tag.
PD_LOCALIZED(kFileClosePrintLayouts, "Menus.kFileClosePrintLayouts", "Close \"Print && Layouts\"");
// Marks the same access key as kEditCopy, so an item keeps its key when its text changes from one
// to the other.
PD_LOCALIZED(kEditCopyFullSize, "Menus.kEditCopyFullSize", "&Copy Fullsize");

} // namespace Menus
