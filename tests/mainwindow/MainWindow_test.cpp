// The window as it is built: its own properties, the 32 members with their
// holders, bounds, Lock flags and first values, the shared instance and the
// texts.
#include <QApplication>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "app/AppMenusHost.h"
#include "app/menus/MainMenuBar.h"
#include "platform/framework/Localization.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/Text.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

using namespace lock;

// Constructs a window without ever opening it, so the tests see what the constructor alone sets
// up. That is why it does not build on MainWindowTest, whose SetUp opens the window and runs its
// slides.
class MainWindowBuilt : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    AppMenusHost::Install();
    // Has to precede the window, whose own menu bar is expected to show as many menus as the
    // current shared one.
    MenuBar::Set(MainMenuBar::Instance());
    window = std::make_unique<MainWindow>();
  }
  void TearDown() override {
    // The window goes while the shell set up by AppTest is still there.
    window.reset();
    AppTest::TearDown();
  }
  std::unique_ptr<MainWindow> window;
};

// The expected state of one visual member. The bounds are relative to its holder, and locks is the
// flags joined with |, so a member that keeps its place at the top left has 0.
struct Visual {
  const char* name;
  QWidget& (*get)(MainWindow&);
  const char* holder; // "" for the content area
  int left, top, width, height, locks;
  bool visible;
  bool enabled;
};

// Expands to two initialisers, the name as a string and a getter, so the two cannot drift apart:
// PD_MEMBER(infotext) gives "infotext" and a call of w.infotext(). The lambda captures nothing,
// which lets it convert to the plain function pointer in Visual.
#define PD_MEMBER(n) #n, [](MainWindow & w) -> QWidget& { return w.n(); }

// EditorSeat starts at top 619 while the content area is 600 high, so the editor counts as visible
// yet lies below the window's edge. Inside it the parts adjoin: dummySlider ends at 1 + 165 = 166,
// where styleSlider begins, and that ends at 166 + 604 = 770, where savePanel begins. A holder
// named here needs a row of its own, because the test looks it up in this table.
const Visual kVisuals[] = {
    {PD_MEMBER(EditorSeat), "", 0, 619, 1052, 600, R | B, true, true},
    {PD_MEMBER(dummySlider), "EditorSeat", 1, 567, 165, 12, B, true, true},
    {PD_MEMBER(styleSlider), "EditorSeat", 166, 567, 604, 12, L | R | B, true, true},
    {PD_MEMBER(myStylesBar), "EditorSeat", 1, 444, 770, 123, L | R | B, true, true},
    {PD_MEMBER(MyDisplay), "EditorSeat", 1, 24, 770, 420, L | T | R | B, true, true},
    {PD_MEMBER(EffectScrollbar), "EditorSeat", 1035, 60, 16, 517, T | R | B, true, false},
    {PD_MEMBER(savePanel), "EditorSeat", 770, 0, 281, 59, R, true, true},
    {PD_MEMBER(AdvancedSectionheader), "savePanel", 6, 6, 268, 22, 0, true, true},
    {PD_MEMBER(BlendAlpha), "savePanel", 149, 31, 125, 22, 0, true, true},
    {PD_MEMBER(BlendMode), "savePanel", 6, 31, 130, 22, 0, true, true},
    {PD_MEMBER(AdvancedPanel), "EditorSeat", 770, 58, 264, 519, T | R | B, true, true},
    {PD_MEMBER(PreviewTitle), "EditorSeat", 1, 0, 770, 24, L | R, true, true},
    {PD_MEMBER(BrowserSeat), "", -1, 0, 802, 600, L | T | R | B, true, true},
    {PD_MEMBER(infotext), "BrowserSeat", 0, 580, 801, 20, L | R | B, true, true},
    {PD_MEMBER(mySideBar), "BrowserSeat", 0, 0, 200, 578, T | B, true, true},
    {PD_MEMBER(imageBrowser), "BrowserSeat", 200, 28, 602, 511, L | T | R | B, true, true},
    {PD_MEMBER(Rectangle3), "BrowserSeat", 200, 539, 602, 40, L | R | B, true, true},
    {PD_MEMBER(thumbnailUpdatingMessage), "Rectangle3", 181, 12, 130, 20, 0, false, true},
    {PD_MEMBER(thumbnailUpdatingWheel), "Rectangle3", 153, 13, 16, 16, 0, false, true},
    {PD_MEMBER(browserViewStyle), "Rectangle3", 15, 9, 80, 23, 0, true, true},
    {PD_MEMBER(browserSearchField), "Rectangle3", 434, 10, 150, 23, R, true, true},
    {PD_MEMBER(iconSize), "Rectangle3", 322, 10, 100, 23, R, true, true},
    {PD_MEMBER(sourceDivider), "BrowserSeat", 199, 0, 10, 573, T | B, true, true},
    {PD_MEMBER(myPathBar), "BrowserSeat", 199, 0, 603, 28, L | R, true, true},
    {PD_MEMBER(myCombiner), "", 1063, 619, 800, 602, L | T | R | B, false, true},
};

// The order is part of the check. It holds the 25 members of kVisuals plus seven without a row
// there, such as the processor, the toolbar and the timer. A holder comes before the members
// placed in it.
const std::vector<std::string> kCreationOrder = {"myIPhotoReader",
                                                 "myProcessor",
                                                 "rbToolBar",
                                                 "mySpotlightSearch",
                                                 "ResizedUpdateTimer",
                                                 "UndoGizmo",
                                                 "EditorSeat",
                                                 "dummySlider",
                                                 "styleSlider",
                                                 "myStylesBar",
                                                 "MyDisplay",
                                                 "EffectScrollbar",
                                                 "savePanel",
                                                 "AdvancedSectionheader",
                                                 "BlendAlpha",
                                                 "BlendMode",
                                                 "AdvancedPanel",
                                                 "PreviewTitle",
                                                 "BrowserSeat",
                                                 "infotext",
                                                 "mySideBar",
                                                 "imageBrowser",
                                                 "Rectangle3",
                                                 "thumbnailUpdatingMessage",
                                                 "thumbnailUpdatingWheel",
                                                 "browserViewStyle",
                                                 "browserSearchField",
                                                 "iconSize",
                                                 "sourceDivider",
                                                 "myPathBar",
                                                 "myCombiner",
                                                 "myColorPanel"};

// Compares the text of the names, since one side is a std::string. A name without a row throws, so
// a misspelt holder fails the test instead of passing unnoticed.
const Visual& visual(const std::string& name) {
  for (const Visual& v : kVisuals)
    if (v.name == name)
      return v;
  throw NilObjectException();
}

TEST_F(MainWindowBuilt, HasItsPropertiesBeforeItOpens) {
  MainWindow& w = *window;
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(w.Title(), "Plumora Duvida");
  EXPECT_EQ(w.ContentWidth(), 800);
  EXPECT_EQ(w.ContentHeight(), 600);
  EXPECT_EQ(w.MinWidth(), 400);
  EXPECT_EQ(w.MinHeight(), 300);
  EXPECT_EQ(w.MaxWidth(), 32000);
  EXPECT_EQ(w.MaxHeight(), 32000);
  EXPECT_TRUE(w.CloseButton() && w.MinimizeButton() && w.MaximizeButton());
  EXPECT_EQ(w.DisplayPane, 0);
  // Joined with ||, so a single flag that starts true fails the line.
  EXPECT_FALSE(w.updating || w.ShownProgress || w.LastDirty || w.BorderSelectorOpen);
  EXPECT_TRUE(w.LastStyle.empty());
  EXPECT_EQ(w.currentSearchItem, nullptr);
  // A QMenuBar has one action for each top-level menu, so the sizes agree when every menu of the
  // shared bar was carried over.
  EXPECT_EQ(w.menuBar()->actions().size(), MenuBar::Current()->Count());
}

TEST_F(MainWindowBuilt, MakesItsMembersInOrderWithTheirHoldersBoundsAndLocks) {
  MainWindow& w = *window;
  // Compares whole lists: a member that is missing, added or out of place fails here.
  EXPECT_EQ(w.MemberNames(), kCreationOrder);
  for (const Visual& v : kVisuals) {
    SCOPED_TRACE(v.name);
    QWidget& member = v.get(w);
    QWidget* holder = member.parentWidget();
    ASSERT_NE(holder, nullptr);
    // An empty holder name means that the parent must be the window's central widget.
    if (*v.holder)
      EXPECT_EQ(holder, &visual(v.holder).get(w)) << "holder";
    else
      EXPECT_EQ(holder, w.centralWidget());
    // Qt gives geometry relative to the parent, which matches the table's coordinates.
    EXPECT_EQ(member.geometry(), QRect(v.left, v.top, v.width, v.height));
    EXPECT_EQ(w.Locks(member), v.locks);
    // isHidden reads the member's own flag. isVisible would be false for all of them here, because
    // the window that holds them has not been shown.
    EXPECT_EQ(!member.isHidden(), v.visible);
  }
  EXPECT_FALSE(w.EffectScrollbar().isEnabled());
  EXPECT_EQ(w.rbToolBar().parentWidget(), &w);
  // The toolbar exists from construction but has no items yet; a row is there once the window has
  // opened.
  EXPECT_EQ(w.rbToolBar().Count(), 0);
}

// The values listed are those before any photo, style or folder is loaded, so a change to a
// default in the constructor shows up here.
TEST_F(MainWindowBuilt, GivesItsMembersTheirFirstValues) {
  MainWindow& w = *window;
  EXPECT_EQ(w.myIPhotoReader().Status, 0);
  EXPECT_TRUE(w.myIPhotoReader().LibraryVersion.empty());
  EXPECT_FLOAT_EQ(w.myProcessor().BlendAlpha, 1.0f);
  EXPECT_EQ(w.myProcessor().CurrentStack, 0);
  EXPECT_FALSE(w.myProcessor().nonLiveMode);
  EXPECT_EQ(w.ResizedUpdateTimer().Mode(), Timer::ModeOff);
  EXPECT_FALSE(w.UndoGizmo().UndoAvailable());
  // All three bars start with an empty range, 0 to 0, and the same page step. Their line steps
  // differ and are checked one by one below.
  for (ScrollBar* bar : {&w.dummySlider(), &w.styleSlider(), &w.EffectScrollbar()}) {
    EXPECT_EQ(bar->Minimum(), 0);
    EXPECT_EQ(bar->Maximum(), 0);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->PageStep(), 128);
  }
  EXPECT_EQ(w.dummySlider().LineStep(), 25);
  EXPECT_EQ(w.styleSlider().LineStep(), 10);
  EXPECT_EQ(w.EffectScrollbar().LineStep(), 16);
  EXPECT_EQ(w.myStylesBar().selectedCategory, -1);
  EXPECT_EQ(w.myStylesBar().SelectedItem, -1);
  EXPECT_EQ(w.myStylesBar().tileOffset, 0);
  EXPECT_FALSE(w.MyDisplay().ShowBefore);
  EXPECT_EQ(w.AdvancedPanel().selectedEffect, -1);
  EXPECT_EQ(w.BlendAlpha().Minimum, 0);
  EXPECT_EQ(w.BlendAlpha().Maximum, 100);
  // The control starts at the top of its range, just as the processor's BlendAlpha starts at 1.0.
  EXPECT_EQ(w.BlendAlpha().value(), 100);
  EXPECT_EQ(w.BlendMode().ListCount(), 0);
  EXPECT_EQ(w.PreviewTitle().Style(), 3);
  EXPECT_EQ(w.PreviewTitle().Mode, 1);
  EXPECT_EQ(w.browserViewStyle().Style(), 1);
  EXPECT_EQ(w.infotext().Text(), "");
  EXPECT_EQ(w.thumbnailUpdatingMessage().Text(), "Updating Thumbnails");
  EXPECT_EQ(w.imageBrowser().gridSize, 288);
  EXPECT_TRUE(w.imageBrowser().AllowMultiSelect());
  EXPECT_EQ(w.iconSize().Minimum, 0);
  EXPECT_EQ(w.iconSize().Maximum, 100);
  EXPECT_EQ(w.iconSize().value(), 0);
  EXPECT_EQ(w.iconSize().Size(), 2);
  // With an argument, value sets instead of reads. 250 lies above the maximum of 100 and is stored
  // as 100, not refused.
  w.iconSize().value(250);
  EXPECT_EQ(w.iconSize().value(), 100) << "clamped into its range";
  EXPECT_EQ(w.sourceDivider().Minimum, 137);
  EXPECT_EQ(w.myPathBar().Style(), 1);
  EXPECT_TRUE(w.myPathBar().hasNavButtons());
  EXPECT_EQ(w.myCombiner().PreviousDisplayPane, 0);
  EXPECT_FALSE(w.myCombiner().Configured);
  EXPECT_EQ(w.myColorPanel().currentControl, -1);
  EXPECT_FALSE(w.myColorPanel().UseTransparency);
}

// Lookup needs both the name and the class to fit. A wrong class and an unknown name end alike, in
// a NilObjectException, so callers get no null to test for.
TEST_F(MainWindowBuilt, FindsAMemberByNameOnlyAsItsClass) {
  EXPECT_EQ(&window->Member<Canvas>("BrowserSeat"), &window->BrowserSeat());
  EXPECT_THROW(window->Member<Label>("BrowserSeat"), NilObjectException);
  EXPECT_THROW(window->Member<Canvas>("NoSuchMember"), NilObjectException);
}

TEST_F(MainWindowBuilt, IsTheSharedInstanceFromTheMomentItIsMade) {
  // Asked before Instance is called, so the answer cannot be a result of the lookup itself.
  EXPECT_TRUE(MainWindow::Exists());
  // Instance must return the window the fixture made, not another one.
  EXPECT_EQ(&MainWindow::Instance(), window.get());
  EXPECT_EQ(&MainWindow::Instance(), &MainWindow::Instance());
}

// One localised text: the function that takes a language code, the key it looks up, and the
// English expected when no translation is set.
struct TextCase {
  std::string (*text)(const std::string&);
  const char* key;
  const char* english;
};

// The strings are matched whole, so any change to a default's wording or punctuation needs the
// same change here. The texts come back with <filename> still in them; putting in a name is a
// separate Replace.
const TextCase kTexts[] = {
    {MainWindow::kOpeningImage, "MainWindow.kOpeningImage", "Opening Image <filename>..."},
    {MainWindow::kBrokenAliasMessage, "MainWindow.kBrokenAliasMessage",
     "The alias \"<filename>\" could not be resolved."},
    {MainWindow::kNewFromDrag, "MainWindow.kNewFromDrag", "New Image from Darg & Drop"},
    {MainWindow::kProgressGeneric, "MainWindow.kProgressGeneric", "Processing Image..."},
    {MainWindow::kForeground, "MainWindow.kForeground", "Top Layer"},
    {MainWindow::kLayer, "MainWindow.kLayer", "Layer:"},
    {MainWindow::knoInternetMessage, "MainWindow.knoInternetMessage",
     "Plumora Duvida cannot upload the photo right now."},
    {MainWindow::kClosePrintDialogMessage, "MainWindow.kClosePrintDialogMessage",
     "Do You Wish To Close \"Print & Layouts\" Or Do You Wish To Quit Plumora Duvida?"},
    {MainWindow::kClosePrintDialogExplanation, "MainWindow.kClosePrintDialogExplanation",
     "Closing the \"Print & Layout\" will close the Print & Layout section and return you to the "
     "browser or editor. Cancelling this dialog will do neither and return you back to the \"Print "
     "& Layout\" screen."},
};

// Both the empty code and a language with no texts fall back to English. No window is needed, as
// the texts are static functions.
TEST(MainWindowTexts, AnswerTheirEnglishDefaults) {
  for (const TextCase& c : kTexts) {
    EXPECT_EQ(c.text(""), c.english) << c.key;
    EXPECT_EQ(c.text("xx"), c.english) << c.key;
  }
}

// All the texts are set before the first is read, and each value contains its own key, so a
// function that looked up another's key would return the wrong string.
TEST(MainWindowTexts, AreLookedUpByTheirKeys) {
  for (const TextCase& c : kTexts)
    Localization::SetText("fr", c.key, std::string("fr ") + c.key);
  for (const TextCase& c : kTexts)
    EXPECT_EQ(c.text("fr"), std::string("fr ") + c.key);
  // The texts set here are shared by the whole process and would otherwise still answer for "fr"
  // in later tests.
  Localization::ClearTexts();
}

// The name put in contains the placeholder itself, and it stays: the result is not searched again.
// The second placeholder, in capitals, is left as it was.
TEST(MainWindowTexts, AFileNameReplacesTheFirstPlaceholderOnly) {
  EXPECT_EQ(Replace("<filename> and <FILENAME>", "<filename>", "a<filename>"),
            "a<filename> and <FILENAME>");
  // An empty name removes just the placeholder, so the space before it remains in front of the
  // question mark.
  EXPECT_EQ(Replace(MainWindow::kAskToSaveMessage(), "<filename>", ""),
            "Do you want to save the changes you made to the photo ?");
}

} // namespace
