// Every item the main window's toolbar ever shows, one factory each, and the
// two ways back to an item by its identifier; the items' captions and help
// tags; the toolbar's display mode and size. Each factory returns a new item
// that the caller owns; the drop-downs' menus list the menu bar's own items.
// GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Localization.h"
#include "platform/framework/ToolButton.h"
#include "platform/framework/Toolbar.h"

namespace ToolButtons {

PD_LOCALIZED(browserCaption, "ToolButtons.browserCaption", "Back To Browser");
PD_LOCALIZED(browserHelpTag, "ToolButtons.browserHelpTag", "Return to browser to find images");
PD_LOCALIZED(editorCaption, "ToolButtons.editorCaption", "Edit Photo");
PD_LOCALIZED(editorHelpTag, "ToolButtons.editorHelpTag",
             "Opens the selected images in the editor, where effects can be applied to the photo.");
PD_LOCALIZED(copyCaption, "ToolButtons.copyCaption", "Copy");
PD_LOCALIZED(copyHelpTag, "ToolButtons.copyHelpTag",
             "Copies the image as it is to the clipboard for use with other applications.");
PD_LOCALIZED(saveCaption, "ToolButtons.saveCaption", "Save");
PD_LOCALIZED(saveHelpTag, "ToolButtons.saveHelpTag",
             "Save the picture with the changes that have been made.");
PD_LOCALIZED(shareHelpTag, "ToolButtons.shareHelpTag",
             "Share photos with friends and family using a variety of methods.");
PD_LOCALIZED(infoCaption, "ToolButtons.infoCaption", "Get Info");
PD_LOCALIZED(infoHelpTag, "ToolButtons.infoHelpTag",
             "Displays information about the selected file.");
PD_LOCALIZED(quickLookCaption, "ToolButtons.quickLookCaption", "Quick Look");
PD_LOCALIZED(quickLookHelpTag, "ToolButtons.quickLookHelpTag",
             "Open the picture for a bigger look than the file browser.");
PD_LOCALIZED(favoritesAddCaption, "ToolButtons.favoritesAddCaption", "Add To Favorites");
PD_LOCALIZED(favoritesAddHelptag, "ToolButtons.favoritesAddHelptag",
             "Adds the selected files/folders to your favorites.");
PD_LOCALIZED(cropCaption, "ToolButtons.cropCaption", "Crop");
PD_LOCALIZED(cropHelpTag, "ToolButtons.cropHelpTag",
             "Trim the fat from the picture to focus in or change the aspect ratio.");
PD_LOCALIZED(rotateCaption, "ToolButtons.rotateCaption", "Rotate");
PD_LOCALIZED(rotateHelpTag, "ToolButtons.rotateHelpTag", "Rotate or Flip the whole image");
PD_LOCALIZED(kundoHelpTag, "ToolButtons.kundoHelpTag",
             "Undoes the last action you performed if available");
PD_LOCALIZED(PageSetupCaption, "ToolButtons.PageSetupCaption", "Page Setup...");
PD_LOCALIZED(PageSetupHelpTag, "ToolButtons.PageSetupHelpTag",
             "Select the paper and orientation to use with this layout.");
PD_LOCALIZED(OptionsCaption, "ToolButtons.OptionsCaption", "Options");
PD_LOCALIZED(OptionsHelpTag, "ToolButtons.OptionsHelpTag",
             "Allows you change some display options");
PD_LOCALIZED(PrintLayoutsCaption, "ToolButtons.PrintLayoutsCaption", "Print && Layouts");
PD_LOCALIZED(printHelpTag, "ToolButtons.printHelpTag",
             "Opens the print dialog, which allows photos to be printed using a variety of "
             "projects.");
// The print item's caption in the print-and-layouts mode (set by the main window).
PD_LOCALIZED(printCaption, "ToolButtons.printCaption", "Print");

using Item = std::unique_ptr<ToolButton>;

// The buttons, named by the application identifier, a point and their own name.
Item Browser();
Item Editor();
Item Copy();
Item Save();
Item Share();
Item Rewind();
Item Info();
Item QuickLook();
Item FavoritesAdd();
Item Crop();
Item Rotate();
Item Undo();
Item PageSetup();
Item Options();
Item ClosePrintLayout();
Item PrintLayouts();
// The publisher's button "kelvantoButton", with the community menu.
Item Kelvanto();
// "TempHolder": keeps the toolbar from being empty while it is rebuilt.
Item TempHolder();
Item Space();
Item FlexibleSpace();
Item Seperator();

// The first ToolButton of the toolbar, from position 0, whose whole name is
// identifier (letter case aside); nil when none.
ToolButton* itemViaIdentifier(Toolbar* toolbar, const std::string& identifier);
// Enables or disables that first item only; nothing when none has the name.
void ChangeButtonEnabled(Toolbar* toolbar, const std::string& identifier, bool enabled);
// Gives the button a new menu of the Help menu's six community items.
void AddCommunityMenu(ToolButton& button);

// The display mode (0 default, 1 icon and text, 2 icon only, 3 text only) and
// size (0 default, 1 normal, 2 small) of the system toolbar of the toolbar's
// window: 0 when they cannot be read; a value that cannot be set changes
// nothing. A toolbar outside a window raises NilObjectException.
int32_t DisplayMode(Toolbar* toolbar);
void DisplayMode(Toolbar* toolbar, int32_t mode);
int32_t DisplaySize(Toolbar* toolbar);
void DisplaySize(Toolbar* toolbar, int32_t size);

} // namespace ToolButtons
