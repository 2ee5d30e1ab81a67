// The menus' and captions' texts, character for character.
#include <QAction>
#include <QKeySequence>
#include <gtest/gtest.h>
#include <string>

#include "app/menus/Captions.h"
#include "app/menus/Menus.h"
#include "platform/framework/Localization.h"
#include "platform/framework/MenuItem.h"

namespace {

// One row for both TextsTest cases: the key a text is looked up under, the function that returns
// it, and the English it must give.
struct Text {
  // Written out by hand, apart from the function beside it, so that a function using another
  // text's key is caught. Case counts, as in "Menus.KFileOpenRecent".
  const char* key;
  // A function pointer carries no default argument, so the tests pass the language explicitly even
  // where other callers write Menus::kFileQuit().
  std::string (*constant)(const std::string&);
  // The raw text, before any menu resolves it: a single ampersand marks an access key, a doubled
  // one stands for a visible ampersand, and "<ApplicationName>" is expected as it stands.
  const char* english;
};

// A hex escape in a literal swallows each hex digit that follows it. In "90\xcb\x99 Clockwise" the
// space ends the escape; without it the C of Clockwise would be read as part of the number.
const Text kMenus[] = {
    {"Menus.kFileClose", Menus::kFileClose, "&Close Window"},
    {"Menus.kFileGetInfo", Menus::kFileGetInfo, "Get &Info..."},
    {"Menus.kFileOpen", Menus::kFileOpen, "&Open..."},
    {"Menus.KFileOpenRecent", Menus::KFileOpenRecent, "Open Recent"},
    {"Menus.kFilePageSetup", Menus::kFilePageSetup, "Page Setup..."},
    {"Menus.kFilePrint", Menus::kFilePrint, "&Print..."},
    {"Menus.kFileQuit", Menus::kFileQuit, "&Quit"},
    {"Menus.kFileRestoreToOriginal", Menus::kFileRestoreToOriginal, "&Rewind To Original"},
    {"Menus.kFileSave", Menus::kFileSave, "&Save"},
    {"Menus.kFileShowInFinder", Menus::kFileShowInFinder, "Show In Finder"},
    {"Menus.kFileShare", Menus::kFileShare, "Share Via"},
    {"Menus.kOpenRecentClearRecentMenu", Menus::kOpenRecentClearRecentMenu, "Clear Recent Menu"},
    {"Menus.kFileMoveToTrash", Menus::kFileMoveToTrash, "Move To Trash"},
    {"Menus.kFileAddToFavorites", Menus::kFileAddToFavorites, "Add To Favorites"},
    {"Menus.kFileSaveStyleAs", Menus::kFileSaveStyleAs, "Save Settings as 1-Click Style...\x0d"},
    {"Menus.kFileSaveCopyAs", Menus::kFileSaveCopyAs, "Export..."},
    {"Menus.kAddToSidebar", Menus::kAddToSidebar, "Add To Sidebar"},
    {"Menus.kQuickLook", Menus::kQuickLook, "Quick Look"},
    {"Menus.kFileNewFromClipboard", Menus::kFileNewFromClipboard, "New From Clipboard"},
    {"Menus.kShareViaPlumCard", Menus::kShareViaPlumCard, "Plum Card..."},
    {"Menus.kShareViaEmail", Menus::kShareViaEmail, "e-mail..."},
    {"Menus.kFileNewFromiSight", Menus::kFileNewFromiSight, "New From iSight Camera..."},
    {"Menus.kFileShowOriginal", Menus::kFileShowOriginal, "Show Original"},
    {"Menus.kShareCurrentiChat", Menus::kShareCurrentiChat, "Current iChat Conversation"},
    {"Menus.kEditClear", Menus::kEditClear, "&Remove"},
    {"Menus.kEditUndo", Menus::kEditUndo, "&Undo"},
    {"Menus.kEditRedo", Menus::kEditRedo, "Red&o"},
    {"Menus.kEditCut", Menus::kEditCut, "Cu&t"},
    {"Menus.kEditCopy", Menus::kEditCopy, "&Copy"},
    {"Menus.kEditPaste", Menus::kEditPaste, "&Paste"},
    {"Menus.kEditSelectAll", Menus::kEditSelectAll, "Select &All"},
    {"Menus.kEditSelectNone", Menus::kEditSelectNone, "Select &None"},
    {"Menus.kEditPreferences", Menus::kEditPreferences, "Preferences..."},
    {"Menus.kEditPasteStyle", Menus::kEditPasteStyle, "Paste Style"},
    // U+02D9 DOT ABOVE is CB 99 in UTF-8.
    {"Menus.kRotateAndFlipRotate90", Menus::kRotateAndFlipRotate90, "Rotate 90\xcb\x99 Clockwise"},
    {"Menus.kRotateAndFlipRotate180", Menus::kRotateAndFlipRotate180,
     "Rotate 180\xcb\x99 Clockwise"},
    {"Menus.kRotateAndFlipRotate270", Menus::kRotateAndFlipRotate270,
     "Rotate 270\xcb\x99 Clockwise"},
    {"Menus.kRotateAndFlipFlipHorizontally", Menus::kRotateAndFlipFlipHorizontally,
     "Flip Horizontally"},
    {"Menus.kRotateAndFlipFlipVertically", Menus::kRotateAndFlipFlipVertically, "Flip Vertically"},
    {"Menus.kEditCrop", Menus::kEditCrop, "Crop"},
    {"Menus.kEditClearStyle", Menus::kEditClearStyle, "Clear Style"},
    {"Menus.kEditChangeOrientation", Menus::kEditChangeOrientation, "Change Orientation"},
    {"Menus.kFileApplyLastStyle", Menus::kFileApplyLastStyle, "Use Style From Last PIcture"},
    {"Menus.kViewHideToolBar", Menus::kViewHideToolBar, "Hide Toolbar"},
    {"Menus.kViewCustomizeToolbar", Menus::kViewCustomizeToolbar, "Customize Toolbar"},
    {"Menus.kViewBrowseMyDuvida", Menus::kViewBrowseMyDuvida, "Photo Browser"},
    {"Menus.kViewBeforeAndAfter", Menus::kViewBeforeAndAfter, "Before && After"},
    {"Menus.kViewFullScreenPicture", Menus::kViewFullScreenPicture, "Picture Full Screen"},
    {"Menus.kViewAdvancedOptions", Menus::kViewAdvancedOptions, "Advanced Options"},
    {"Menus.kViewShowHiddenFiles", Menus::kViewShowHiddenFiles, "Show Hidden Files"},
    {"Menus.kViewAsIcons", Menus::kViewAsIcons, "As Icons"},
    {"Menus.kViewAsList", Menus::kViewAsList, "As List"},
    {"Menus.kViewAsColumns", Menus::kViewAsColumns, "As Columns"},
    {"Menus.kViewToolbarIconText", Menus::kViewToolbarIconText, "Icon && Text"},
    {"Menus.kViewToolbarIconOnly", Menus::kViewToolbarIconOnly, "Icon Only"},
    {"Menus.kViewToolbarTextOnly", Menus::kViewToolbarTextOnly, "Text Only"},
    {"Menus.kViewToolbarUseSmallSize", Menus::kViewToolbarUseSmallSize, "Use Small Size"},
    {"Menus.kWindowMinimize", Menus::kWindowMinimize, "Minimize"},
    {"Menus.kWindowZoom", Menus::kWindowZoom, "Zoom"},
    {"Menus.kWindowBringAllToFront", Menus::kWindowBringAllToFront, "Bring All To Front"},
    {"Menus.kHelpCheckForUpdate", Menus::kHelpCheckForUpdate, "Update <ApplicationName>..."},
    {"Menus.kHelpappNameGettingStarted", Menus::kHelpappNameGettingStarted, "Getting Started"},
    {"Menus.kHelpAboutappName", Menus::kHelpAboutappName, "About <ApplicationName>"},
    {"Menus.kHelpCheckFAQS", Menus::kHelpCheckFAQS, "Frequently Asked Questions"},
    {"Menus.kHelpSalesRelated", Menus::kHelpSalesRelated, "Ask A Sales Question..."},
    {"Menus.kHelpeMailSupport", Menus::kHelpeMailSupport, "E-mail Support..."},
    {"Menus.kHelpTipsandTricks", Menus::kHelpTipsandTricks, "More Tutorials"},
    {"Menus.kCommunityFacebook", Menus::kCommunityFacebook,
     "Be a Plumora Duvida fan on Facebook..."},
    {"Menus.kCommunityFlickr", Menus::kCommunityFlickr, "The Plumora Duvida Flickr Group"},
    {"Menus.kCommunityOtherProducts", Menus::kCommunityOtherProducts,
     "See other Kelvanto products"},
    {"Menus.kCommunityReadKelvantoBlog", Menus::kCommunityReadKelvantoBlog, "Kelvanto's Blog"},
    {"Menus.kCommunityTellAFriend", Menus::kCommunityTellAFriend, "Tell A Friend"},
    {"Menus.kCommunityTwitter", Menus::kCommunityTwitter, "Tweet about Plumora Duvida..."},
    {"Menus.kFileRestoreToOriginalBalloonHelp", Menus::kFileRestoreToOriginalBalloonHelp,
     "Restores the picture to how it was before."},
    {"Menus.kViewHideToolBarHidden", Menus::kViewHideToolBarHidden, "Show Toolbar"},
    {"Menus.kOpen", Menus::kOpen, "Open"},
    {"Menus.kOpenEnclosingFolder", Menus::kOpenEnclosingFolder, "Open Enclosing Folder"},
    {"Menus.kRemoveFromSidebar", Menus::kRemoveFromSidebar, "Remove From Sidebar"},
    {"Menus.kEdit1Click", Menus::kEdit1Click, "Edit This 1-Click Style"},
    {"Menus.kShare1ClickViaEmail", Menus::kShare1ClickViaEmail, "Share via e-mail..."},
    {"Menus.kFileClosePrintLayouts", Menus::kFileClosePrintLayouts, "Close \"Print && Layouts\""},
    {"Menus.kEditCopyFullSize", Menus::kEditCopyFullSize, "&Copy Fullsize"},
};

// These rows run through the same two tests as kMenus, so a new caption is covered by adding its
// row.
const Text kCaptions[] = {
    {"Captions.kOK", Captions::kOK, "OK"},
    {"Captions.kWidth", Captions::kWidth, "Width:"},
    {"Captions.kHeight", Captions::kHeight, "Height:"},
    {"Captions.kResolution", Captions::kResolution, "Resolution:"},
    {"Captions.kScaleToFit", Captions::kScaleToFit, "Scale to fit within"},
    {"Captions.kScale", Captions::kScale, "Scale:"},
    {"Captions.kPixels", Captions::kPixels, "Pixels"},
    {"Captions.kPercent", Captions::kPercent, "Percent"},
    {"Captions.kInches", Captions::kInches, "Inches"},
    {"Captions.kMillimeters", Captions::kMillimeters, "MM"},
    {"Captions.kPixelsPerInch", Captions::kPixelsPerInch, "pixels/inch"},
    {"Captions.kCancel", Captions::kCancel, "Cancel"},
    {"Captions.kSave", Captions::kSave, "Save"},
    {"Captions.kQuality", Captions::kQuality, "Quality:"},
    {"Captions.kScaleProportionally", Captions::kScaleProportionally, "Scale proportionally"},
    {"Captions.kName", Captions::kName, "Name:"},
    {"Captions.kContactHeader", Captions::kContactHeader, "Contact"},
    {"Captions.kContactLink", Captions::kContactLink, "Contact:"},
    {"Captions.kInformationHeader", Captions::kInformationHeader, "Information"},
    {"Captions.kDontSave", Captions::kDontSave, "&Don't Save"},
    {"Captions.kDescription", Captions::kDescription, "Description:"},
    {"Captions.kCreatorName", Captions::kCreatorName, "Creator:"},
    {"Captions.kType", Captions::kType, "Type:"},
    {"Captions.kUpdate", Captions::kUpdate, "Update"},
    {"Captions.kKind", Captions::kKind, "Kind:"},
};

// Both tests use Localization's process-wide state, so the fixture cleans up after each row,
// whether or not its checks passed.
class TextsTest : public ::testing::TestWithParam<Text> {
protected:
  void TearDown() override {
    // Drops the "traduit" that a row put in; left there, it would still answer for that key in
    // later tests.
    Localization::ClearTexts();
    // The fallback test leaves "de" as the current language.
    Localization::SetCurrentLanguage("en");
  }
};

TEST_P(TextsTest, EnglishTextIsExact) {
  // A std::string is compared with a C string by content, so a missing ampersand, a changed dot or
  // a lost carriage return at the end fails the row.
  EXPECT_EQ(GetParam().constant(""), GetParam().english);
}

// For the kFileQuit row, "traduit" is stored in French under "Menus.kFileQuit". A function that
// looked up some other key would miss it and return "&Quit", failing the first check. German has
// no text at all, so both ways of choosing it must give the English.
TEST_P(TextsTest, LooksUpItsOwnKeyAndFallsBackToEnglish) {
  Localization::SetText("fr", GetParam().key, "traduit");
  EXPECT_EQ(GetParam().constant("fr"), "traduit");
  EXPECT_EQ(GetParam().constant("de"), GetParam().english);
  // The same fallback again, now with German as the current language and not as the argument.
  Localization::SetCurrentLanguage("de");
  EXPECT_EQ(GetParam().constant(""), GetParam().english);
}

// Without a name generator the cases are numbered by row, so a row inserted in the middle shifts
// the numbers of those after it. The two prefixes keep the tables apart in the test names.
INSTANTIATE_TEST_SUITE_P(Menus, TextsTest, ::testing::ValuesIn(kMenus));
INSTANTIATE_TEST_SUITE_P(Captions, TextsTest, ::testing::ValuesIn(kCaptions));

// How a text shows in a menu or on a button, Qt's ampersand rule being the Part's.
struct Shown {
  // Holds its own copy, because the text functions return by value and a pointer into that
  // temporary would dangle.
  std::string text;
  const char* shown;
  // The shortcut in Qt's portable form, such as "Alt+Q", or empty where the text marks no key.
  const char* accessKey;
};

class ShownTextTest : public ::testing::TestWithParam<Shown> {};

TEST_P(ShownTextTest, AmpersandsMarkAccessKeysAndDoubledOnesShow) {
  MenuItem item("Item", GetParam().text);
  // Sync carries the item's fields over to its QAction, which is what the checks read.
  item.Sync();
  EXPECT_EQ(item.action()->iconText().toStdString(), GetParam().shown);
  // mnemonic finds the letter after a single ampersand: "&Quit" gives Alt+Q, while the doubled one
  // in "Before && After" gives nothing. toString's default format is not translated, so the result
  // does not hang on the machine's language.
  EXPECT_EQ(QKeySequence::mnemonic(item.action()->text()).toString().toStdString(),
            GetParam().accessKey);
}

// GoogleTest makes these values before the first test runs, so the language changes in TextsTest
// cannot reach them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    ::testing::Values(Shown{Menus::kViewBeforeAndAfter(), "Before & After", ""},
                      Shown{Menus::kFileQuit(), "Quit", "Alt+Q"},
                      Shown{Captions::kDontSave(), "Don't Save", "Alt+D"},
                      Shown{Menus::kFileClosePrintLayouts(), "Close \"Print & Layouts\"", ""}));

// The carriage return is dropped on the way to the action, not from the item: Text must still
// equal the constant, so code that compares the two keeps working.
TEST(MenuTextTest, TheSaveStyleItemShowsItsTextWithoutTheCarriageReturn) {
  MenuItem item("FileSaveStyleAs", Menus::kFileSaveStyleAs());
  item.Sync();
  EXPECT_EQ(item.action()->text().toStdString(), "Save Settings as 1-Click Style...");
  EXPECT_EQ(item.Text, Menus::kFileSaveStyleAs());
}

} // namespace
