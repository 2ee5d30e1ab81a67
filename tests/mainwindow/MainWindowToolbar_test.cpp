// The toolbar: each mode's row, the display mode and size commands, and
// what a pressed item does.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "app/menus/ToolButtons.h"
#include "crop/CropEditor.h"
#include "crop/CropModule.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/PageSetupDialog.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

using Styles = ToolButton::Styles;

// One expected toolbar item. For a space or separator the enabled value is not compared.
struct Slot {
  const char* name; // "" for spaces and separators
  Styles style;
  bool enabled;
};

class ToolbarTest : public MainWindowTest {
protected:
  // Looks the button up afresh in the row now shown. Fetch it again after a mode change rather
  // than keeping the pointer, since the row's items are replaced.
  ToolButton* item(const std::string& name) {
    return ToolButtons::itemViaIdentifier(&w().rbToolBar(), fullName(name));
  }
  // Two kinds of name go unprefixed: kelvantoButton and the empty name of spaces. "save" becomes
  // the application identifier followed by ".save".
  static std::string fullName(const std::string& name) {
    return name == "kelvantoButton" || name.empty() ? name : id(name);
  }
  // Calls the window's handler directly instead of triggering the button, so a test can also press
  // an item that is disabled and see what the handler itself does. The ASSERT ends this helper,
  // not the test.
  void press(const std::string& name) {
    ToolButton* i = item(name);
    ASSERT_NE(i, nullptr) << name;
    w().rbToolBar_Action(i);
  }
  void expectRow(const std::vector<Slot>& row) {
    Toolbar& bar = w().rbToolBar();
    // Must stop here on a mismatch: the loop below indexes row by the toolbar's count.
    ASSERT_EQ(bar.Count(), int(row.size()));
    for (int i = 0; i < bar.Count(); ++i) {
      auto* b = qobject_cast<ToolButton*>(bar.Item(i));
      ASSERT_NE(b, nullptr);
      SCOPED_TRACE(i);
      EXPECT_EQ(b->Name(), fullName(row[size_t(i)].name));
      EXPECT_EQ(b->Style(), row[size_t(i)].style);
      // The first character of "" is the terminating zero, so spaces and separators skip the
      // enabled check.
      if (*row[size_t(i)].name) {
        EXPECT_EQ(b->Enabled(), row[size_t(i)].enabled) << row[size_t(i)].name;
      }
    }
  }
};

// With nothing selected, the four items that act on a selection start disabled, while Print stays
// available.
const std::vector<Slot> kBrowserRow = {
    {"kelvantoButton", Styles::DropDown, true},  {"", Styles::FlexibleSpace, true},
    {"QuickLook", Styles::PushButton, false},    {"getInfo", Styles::PushButton, false},
    {"favoritesAdd", Styles::PushButton, false}, {"", Styles::Separator, true},
    {"Print", Styles::PushButton, true},         {"", Styles::FlexibleSpace, true},
    {"openInEditor", Styles::PushButton, false}};
// The undo item alone starts disabled, as a new window has no stored step to return to.
const std::vector<Slot> kEditorRow = {{"backToBrowser", Styles::PushButton, true},
                                      {"", Styles::FlexibleSpace, true},
                                      {"save", Styles::DropDown, true},
                                      {"copy", Styles::DropDown, true},
                                      {"Share", Styles::SeparateDropDown, true},
                                      {"Print", Styles::PushButton, true},
                                      {"Rewind", Styles::PushButton, true},
                                      {"undo", Styles::PushButton, false},
                                      {"", Styles::Space, true},
                                      {"rotate", Styles::DropDown, true},
                                      {"crop", Styles::PushButton, true},
                                      {"", Styles::FlexibleSpace, true},
                                      {"kelvantoButton", Styles::DropDown, true}};
// The names save and Print occur in the editor's row too; here the test also checks their
// captions. The two neighbouring flexible spaces are separate items, and both count towards the
// row's length.
const std::vector<Slot> kPrintRow = {{"kelvantoButton", Styles::DropDown, true},
                                     {"", Styles::Space, true},
                                     {"save", Styles::DropDown, true},
                                     {"", Styles::FlexibleSpace, true},
                                     {"", Styles::FlexibleSpace, true},
                                     {"Options", Styles::PushButton, true},
                                     {"PageSetup", Styles::PushButton, true},
                                     {"Print", Styles::PushButton, true},
                                     {"", Styles::Space, true},
                                     {"ClosePrintLayout", Styles::PushButton, true}};

TEST_F(ToolbarTest, EachModeHasItsRow) {
  expectRow(kBrowserRow);
  w().SwapDisplay(1);
  expectRow(kEditorRow);
  w().SwapDisplay(2);
  expectRow(kPrintRow);
  EXPECT_EQ(item("save")->Caption(), "Export...");
  EXPECT_EQ(item("Print")->Caption(), "Print");
  EXPECT_EQ(item("Print")->HelpTag(), ToolButtons::printHelpTag());
  // Going back to the browser must give the same row as at the start, with nothing left over from
  // the two modes between.
  w().SwapDisplay(0);
  expectRow(kBrowserRow);
}

// The three view commands select modes 1, 2 and 3. The size command is a toggle: from the initial
// 0 it goes to 2, then to 1, then to 2 again.
TEST_F(ToolbarTest, TheViewCommandsSetTheDisplayModeAndSize) {
  Toolbar* bar = &w().rbToolBar();
  EXPECT_TRUE(w()._ViewIconText_Action());
  EXPECT_EQ(ToolButtons::DisplayMode(bar), 1);
  EXPECT_TRUE(w()._ViewIconOnly_Action());
  EXPECT_EQ(ToolButtons::DisplayMode(bar), 2);
  EXPECT_TRUE(w()._ViewTextOnly_Action());
  EXPECT_EQ(ToolButtons::DisplayMode(bar), 3);
  // The sequence below holds only from 0; from another start the first toggle could land
  // elsewhere.
  ASSERT_EQ(ToolButtons::DisplaySize(bar), 0);
  for (int32_t expected : {2, 1, 2}) {
    EXPECT_TRUE(w()._ViewUseSmallSize_Action());
    EXPECT_EQ(ToolButtons::DisplaySize(bar), expected);
  }
  w().SwapDisplay(1);
  EXPECT_EQ(ToolButtons::DisplayMode(bar), 3) << "a rebuild keeps them";
  // The -1 passed in is the fallback, so reading it back shows that the commands left no stored
  // mode.
  EXPECT_EQ(Preferences::Value("rbToolBar.Mode", -1).IntegerValue(), -1) << "nothing stored";
}

TEST_F(ToolbarTest, APressWhileAnotherWindowIsActiveDoesNothing) {
  Window other;
  other.Show();
  other.activateWindow();
  QApplication::setActiveWindow(&other);
  // Without this check the test could pass or fail for the wrong reason: the press has to meet an
  // inactive window. In an active one, Print would move DisplayPane from 0 to 2.
  ASSERT_FALSE(w().Active());
  press("Print");
  EXPECT_EQ(w().DisplayPane, 0);
}

TEST_F(ToolbarTest, PrintOpensPrintAndLayoutsThroughTheToolbarsOwnAction) {
  activate();
  // Triggers the item itself, not the handler as press does, so the connection from item to window
  // is covered as well.
  item("Print")->trigger();
  EXPECT_EQ(w().DisplayPane, 2);
}

// Pressing crop selects a CropModule as the effect and disables the rest of the row; pressing it
// again drops the effect and restores the states the items had before.
TEST_F(ToolbarTest, WhileCroppingOnlyCropActs) {
  activate();
  inEditor(false, true);
  press("crop");
  ASSERT_NE(std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect()), nullptr);
  EXPECT_TRUE(item("crop")->Pushed());
  EXPECT_FALSE(item("Rewind")->Enabled()) << "every other item disabled";
  // Reaches the handler although the item is disabled. The pane staying at 1 shows that the
  // handler refuses it too, without relying on the button's state.
  w().rbToolBar_Action(item("backToBrowser"));
  EXPECT_EQ(w().DisplayPane, 1);
  press("crop");
  EXPECT_EQ(processor().SelectedEffect(), nullptr);
  EXPECT_FALSE(item("crop")->Pushed());
  EXPECT_TRUE(item("Rewind")->Enabled()) << "the states before cropping come back";
}

TEST_F(ToolbarTest, ThePalettesApplyEndsCropping) {
  activate();
  auto doc = inEditor(false, true);
  press("crop");
  // Checked before Shared is used, so the click goes to an editor that exists once crop has been
  // pressed.
  ASSERT_TRUE(CropEditor::Exists());
  CropEditor::Shared().ApplyButton().click();
  EXPECT_EQ(processor().SelectedEffect(), nullptr);
  EXPECT_FALSE(item("crop")->Pushed());
  EXPECT_TRUE(item("Rewind")->Enabled());
  // Pressing crop a second time also ends cropping; the document's Crop flag is what shows that
  // the crop was applied.
  EXPECT_TRUE(doc->Crop);
}

// One way of leaving the editor with unsaved changes: the dialog's answer, whether the document's
// Save succeeds, and then the pane, LastDirty and Dirty expected afterwards.
struct BackCase {
  const char* answer;
  bool saveWrites;
  int32_t mode;
  bool lastDirty;
  bool dirtyAfter;
};

// "cancel" stays in pane 1 with the photo still dirty. "alternate" leaves for the browser, clears
// Dirty and sets LastDirty. "action" saves: on success Dirty is cleared and the browser appears,
// on failure the fake document sets Dirty and the editor stays.
const BackCase kBackCases[] = {
    {"cancel", true, 1, false, true},
    {"alternate", true, 0, true, false},
    {"action", true, 0, false, false},
    {"action", false, 1, false, true},
};

TEST_F(ToolbarTest, BackToBrowserAsksToSaveAChangedPhoto) {
  activate();
  for (const BackCase& c : kBackCases) {
    SCOPED_TRACE(std::string(c.answer) + (c.saveWrites ? "" : ", the save fails"));
    // Every case gets a new dirty document and enters the editor again, since the case before may
    // have ended in the browser.
    auto doc = inEditor(true, true);
    doc->saveResult = c.saveWrites;
    // The "alternate" case leaves this true, which would spoil the next one.
    w().LastDirty = false;
    answers = {c.answer};
    // The dialogs pile up over the cases, so the check is for one more than before, not for a
    // total.
    const size_t asked = dialogs.size();
    press("backToBrowser");
    EXPECT_EQ(dialogs.size(), asked + 1);
    EXPECT_EQ(w().DisplayPane, c.mode);
    EXPECT_EQ(w().LastDirty, c.lastDirty);
    EXPECT_EQ(doc->Dirty, c.dirtyAfter);
  }
}

TEST_F(ToolbarTest, BackToBrowserWithoutADocumentShowsTheBrowser) {
  activate();
  w().SwapDisplay(1);
  // Set by hand so that the press can be seen to clear it.
  w().LastDirty = true;
  press("backToBrowser");
  EXPECT_EQ(w().DisplayPane, 0);
  EXPECT_FALSE(w().LastDirty);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(ToolbarTest, SaveUndoAndRewindReachTheirOperations) {
  activate();
  auto doc = inEditor(true, true);
  press("save");
  EXPECT_EQ(doc->saves, 1);
  // The fake document clears Dirty only for a successful Save without a target, so this also shows
  // that the photo went to its own file.
  EXPECT_FALSE(doc->Dirty);
  // One stored step is what enables undo. Using it up leaves nothing to undo, and the button goes
  // back to disabled.
  w().UndoGizmo().Add("ProcessorStack", Variant(std::string("x")));
  w().UndoGizmo().Store(false);
  ASSERT_TRUE(item("undo")->Enabled());
  press("undo");
  EXPECT_FALSE(w().UndoGizmo().UndoAvailable());
  EXPECT_FALSE(item("undo")->Enabled());
  press("Rewind");
  EXPECT_FALSE(item("Rewind")->Enabled());
}

// These four are drop-downs, so their work lies in the menus; a press on the button must leave the
// pane at 1 and open no dialog.
TEST_F(ToolbarTest, TheMenuItemsDoNothingByThemselves) {
  activate();
  inEditor(false, true);
  for (const char* name : {"copy", "Share", "rotate", "kelvantoButton"})
    press(name);
  EXPECT_EQ(w().DisplayPane, 1);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(ToolbarTest, PrintAndLayoutsItemsReachTheLayoutsEditor) {
  activate();
  inEditor(false, true);
  press("Print");
  ASSERT_EQ(w().DisplayPane, 2);
  finishSlides();
  // The offscreen platform activates every window shown, the progress panel too.
  activate();
  EXPECT_TRUE(w().myCombiner().Configured);
  int menus = 0;
  SetMenuPresenterFakeForTesting([&](MenuItem& menu, int, int) -> MenuItemRef {
    ++menus;
    // Answers with the second entry, index 1, which is why ScaleMode is expected to be 1 below. A
    // menu with fewer than two entries gets no choice.
    return menu.Count() > 1 ? menu.Item(1) : nullptr; // "Scale Images To Fit Area"
  });
  int pageSetups = 0;
  SetPageSetupDialogAnswerForTesting([&](PrinterSetup&) {
    ++pageSetups;
    return false;
  });
  press("Options");
  press("PageSetup");
  SetMenuPresenterFakeForTesting(nullptr);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(w().myCombiner().myOptions->ScaleMode, 1);
  EXPECT_EQ(pageSetups, 1);
  press("ClosePrintLayout");
  // The print pane was entered from the editor, so closing it returns to 1 rather than to the
  // browser's 0. It also clears Configured.
  EXPECT_EQ(w().DisplayPane, 1) << "back to where it came from";
  EXPECT_FALSE(w().myCombiner().Configured);
}

TEST_F(ToolbarTest, OpenInEditorOpensTheFirstSelectedItem) {
  activate();
  press("openInEditor");
  EXPECT_EQ(w().DisplayPane, 0) << "nothing selected";
  makeFile("inner/a.jpg");
  // The entry is a folder, so opening it moves the browser into that folder; the check is on
  // currentView, not on the pane.
  selectInBrowser({Variant(std::make_shared<browserItem>(temp("inner")))});
  press("openInEditor");
  EXPECT_EQ(w().imageBrowser().currentView.As<FolderItem>()->NativePath(),
            temp("inner")->NativePath());
}

// Sends real mouse events to the list, so selection, toolbar states and info text all follow from
// the view's own signals. The steps build on one another: one file selected, then a folder, then
// that folder opened.
TEST_F(ToolbarTest, AClickInTheBrowserEnablesItsItemsAndADoubleClickOpens) {
  makeFile("pics/a.jpg");
  makeFolder("pics/inner");
  w().imageBrowser().DisplayItem(Variant(temp("pics")));
  multiViewFileBrowser& browser = w().imageBrowser();
  browser.Mode(1);
  QTreeView& list = browser.listView();
  // The centre of the row listing name, in the list's viewport.
  auto rowOf = [&](const std::string& name) {
    for (int32_t i = 0; i < browser.Count(); ++i)
      if (browser.item(i).As<browserItem>()->Name == name)
        return list.visualRect(list.model()->index(i, 0)).center();
    throw NilObjectException();
  };
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowOf("a.jpg"));
  ASSERT_EQ(browser.SelectedCount(), 1);
  EXPECT_TRUE(item("openInEditor")->Enabled()) << "one file";
  EXPECT_TRUE(item("getInfo")->Enabled());
  // rfind from position 0 matches at the start or not at all, so this tests the prefix and leaves
  // the rest of the text open. The 2 counts a.jpg and the folder inner.
  EXPECT_EQ(w().infotext().Text().rfind("1 of 2 selected", 0), 0u) << w().infotext().Text();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowOf("inner"));
  // The button is disabled for a selected folder, even though the handler opens one when it is
  // called directly.
  EXPECT_FALSE(item("openInEditor")->Enabled()) << "a folder";
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowOf("inner"));
  EXPECT_EQ(browser.currentView.As<FolderItem>()->NativePath(), temp("pics/inner")->NativePath());
  // Opening the folder drops the selection, and the four items that depend on one must follow.
  // Print does not, and stays enabled.
  ASSERT_EQ(browser.SelectedCount(), 0);
  for (const char* name : {"QuickLook", "getInfo", "favoritesAdd", "openInEditor"})
    EXPECT_FALSE(item(name)->Enabled()) << name << ": nothing is selected in the folder opened";
  EXPECT_TRUE(item("Print")->Enabled());
}

} // namespace
