// The window's menu commands: the names it binds, where a command goes when
// the window does not answer it, one handler wherever an item is chosen, and
// which items each mode enables, marks and captions.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "app/PreferencesWindow.h"
#include "app/SharedWindow.h"
#include "app/menus/ToolButtons.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "text/EffectModuleText.h"

namespace {

// Drives the window's menu items and compares their Enabled, Checked, Visible and Text with the
// state the window is in. Most tests bring about a state, such as a selection in the browser, a
// document in the editor or something on the clipboard, then run MenuBar::Update and read the
// items. The update has to come between the two, since an item otherwise still shows what the last
// update gave it. Commands are run through MenuBar::Choose, by triggering an item's action, or by
// key events, and are judged by what they change.
class MenusTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    activate();
    // The clipboard belongs to the whole process, so content left by an earlier test could enable
    // EditPaste here and change its caption.
    QGuiApplication::clipboard()->clear();
  }
  // Turns an unknown name into an exception, so a misspelt name ends the test instead of
  // dereferencing a null item.
  MenuItem& item(const std::string& name) {
    MenuItemRef i = w().MenuBarItem(name);
    if (!i)
      throw NilObjectException();
    return *i;
  }
  // Updates the whole bar, not just the named item. Tests therefore call this first after a change
  // of state and read the remaining items through item(), relying on the same update.
  bool enabled(const std::string& name) {
    MenuBar::Update();
    return item(name).Enabled;
  }
  // Makes a new entry on each call, so two calls with the same path give two separate entries for
  // one file.
  browserItemRef entry(const std::string& relative) {
    return std::make_shared<browserItem>(temp(relative));
  }
  void select(const std::vector<Variant>& entries) { selectInBrowser(entries); }
};

TEST_F(MenusTest, BindsItsSixtyOneNamesOnce) {
  const std::vector<std::string>& names = MainWindow::BoundMenuNames();
  EXPECT_EQ(names.size(), 61u);
  // A set drops duplicates, so a name bound twice would leave it smaller than the list.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& name : names)
    EXPECT_NE(w().MenuBarItem(name), nullptr) << name;
  // The window must leave these names to others. FilePageSetup and EditPreferences are chosen in a
  // later test and still find an answer.
  for (const char* appName : {"FilePageSetup", "EditPreferences", "HelpAboutappName",
                              "WindowBringAllToFront", "HelpkTellAFriend", "FileQuit"})
    EXPECT_EQ(std::count(names.begin(), names.end(), appName), 0) << appName;
}

TEST_F(MenusTest, MoveToTrashIsTheBrowsersWork) {
  makeFile("shown/a.jpg");
  makeFile("shown/b.jpg");
  w().imageBrowser().DisplayItem(Variant(temp("shown")));
  w().imageBrowser().isItemSelected(0, true);
  // False means the command was not handled, which lets Choose on the next line go on to the
  // browser. A true here would stop the command at the window.
  EXPECT_FALSE(w()._FileMoveToTrash_Action()) << "the window's handler passes it on";
  EXPECT_TRUE(MenuBar::Choose(item("FileMoveToTrash")));
  // Two files were shown and the first was selected, so one is left; the checks on disk confirm
  // that it was the selected file that went.
  EXPECT_EQ(w().imageBrowser().Count(), 1);
  EXPECT_FALSE(std::filesystem::exists(temp("shown/a.jpg")->path()));
  EXPECT_TRUE(std::filesystem::exists(temp("shown/b.jpg")->path()));
}

TEST_F(MenusTest, TheApplicationAnswersWhatTheWindowDoesNotBind) {
  EXPECT_TRUE(MenuBar::Choose(item("HelpkReadTheKelvantoBlog")));
  ASSERT_FALSE(logLines.empty());
  // The handler leaves its trace in the log, so the last line tells which command was answered.
  EXPECT_NE(logLines.back().find("Kelvanto's Blog"), std::string::npos);
  EXPECT_TRUE(MenuBar::Choose(item("FilePageSetup")));
  EXPECT_TRUE(MenuBar::Choose(item("EditPreferences")));
  EXPECT_TRUE(SharedWindow<PreferencesWindow>::Exists());
}

TEST_F(MenusTest, AToolbarDropDownRunsTheSameHandlerAsTheMenuBar) {
  auto doc = inEditor(false);
  ToolButton* rotate = ToolButtons::itemViaIdentifier(&w().rbToolBar(), id("rotate"));
  ASSERT_NE(rotate, nullptr);
  // The comparison below is by pointer: the drop-down holds the very item the menu bar holds, not
  // a copy. One Enabled state and one handler therefore serve both places.
  MenuItemRef first = rotate->DropDownMenu()->Item(0);
  EXPECT_EQ(first, w().MenuBarItem("RotateAndFlipRotate90")) << "the bar's own item";
  // A disabled QAction ignores trigger(), so the items must first be brought up to date with the
  // document.
  MenuBar::Update();
  first->action()->trigger();
  EXPECT_EQ(doc->Rotation, 1);
  // Choosing the turn that is already set takes it off again. Rotation goes from 0 to 1 on the
  // first trigger and back to 0 on the second, rather than on to 2.
  item("RotateAndFlipRotate90").action()->trigger();
  EXPECT_EQ(doc->Rotation, 0) << "the same handler, from the menu bar";
  ToolButton* share = ToolButtons::itemViaIdentifier(&w().rbToolBar(), id("Share"));
  EXPECT_EQ(share->DropDownMenu()->Shared(), w().MenuBarItem("FileShareVia"));
}

TEST_F(MenusTest, FileCloseRunsTheWindowsCloseHandler) {
  inEditor(false);
  // Choose returns false although the handler has done its work, so the result has to be read from
  // DisplayPane. The window stays visible because closing in the editor leads back to the browser.
  EXPECT_FALSE(MenuBar::Choose(item("FileClose")));
  EXPECT_EQ(w().DisplayPane, 0) << "the editor closes to the browser";
  EXPECT_TRUE(w().isVisible());
}

TEST_F(MenusTest, TheBrowserWithNothingSelected) {
  // This call also updates the items read below. EditPaste is off because SetUp emptied the
  // clipboard.
  EXPECT_TRUE(enabled("FileGetInfo"));
  for (const char* name :
       {"EditCopy", "FileShowInFinder", "FileAddToFavorites", "FileQuickLook", "FileMoveToTrash",
        "FilePrint", "EditPaste", "FileSave", "EditUndo", "RotateAndFlipRotate90", "EditCut"})
    EXPECT_FALSE(item(name).Enabled) << name;
  EXPECT_TRUE(item("ViewAsIcons").Enabled);
  // With nothing selected the captions name no file. The single ampersand marks the letter that Qt
  // underlines as the shortcut.
  EXPECT_EQ(item("EditCopy").Text, "&Copy");
  EXPECT_EQ(item("EditPaste").Text, "&Paste");
  EXPECT_EQ(item("FileClose").Text, "&Close Window");
}

TEST_F(MenusTest, TheBrowserWithOneFileWithAnAmpersand) {
  makeFile("A&B.jpg");
  select({Variant(entry("A&B.jpg"))});
  EXPECT_TRUE(enabled("EditCopy"));
  // Qt takes a single ampersand in a caption as a shortcut mark, so one in a file name must be
  // doubled: A&B.jpg becomes A&&B.jpg and is drawn as A&B.jpg. The ampersand before Copy stays
  // single because it is meant as a mark.
  EXPECT_EQ(item("EditCopy").Text, "&Copy \"A&&B.jpg\"");
  EXPECT_EQ(item("FileQuickLook").Text, "Quick Look \"A&&B.jpg\"");
  for (const char* name :
       {"FileQuickLook", "FileShowInFinder", "FileAddToFavorites", "FileMoveToTrash", "FilePrint"})
    EXPECT_TRUE(item(name).Enabled) << name;
  // A plain file is neither a folder nor an alias, so the two commands that need one of those stay
  // off.
  EXPECT_FALSE(item("FileAddToSideBar").Enabled);
  EXPECT_FALSE(item("FileShowOriginal").Enabled);
}

TEST_F(MenusTest, TheBrowserWithAFolderOrAnAlias) {
  makeFolder("Holiday");
  select({Variant(entry("Holiday"))});
  EXPECT_TRUE(enabled("FileAddToSideBar"));
  makeFile("real.jpg");
  // A symbolic link plays the part of an alias. It points to a file, so FileShowOriginal comes on
  // while FileAddToSideBar, on for the folder above, goes off again.
  std::filesystem::create_symlink(temp("real.jpg")->path(), temp("link.jpg")->path());
  select({Variant(entry("link.jpg"))});
  EXPECT_TRUE(enabled("FileShowOriginal"));
  EXPECT_FALSE(item("FileAddToSideBar").Enabled);
}

TEST_F(MenusTest, TheBrowserWithSeveralOrOtherEntries) {
  makeFile("a.jpg");
  // Three entries for one file count as three, because the caption counts entries and not
  // different paths. Commands that work on a single file are off, while moving to the trash still
  // takes them all.
  select({Variant(entry("a.jpg")), Variant(entry("a.jpg")), Variant(entry("a.jpg"))});
  EXPECT_TRUE(enabled("FileMoveToTrash"));
  EXPECT_EQ(item("EditCopy").Text, "&Copy 3 Items");
  for (const char* name : {"FileShowInFinder", "FileAddToFavorites", "FileQuickLook"})
    EXPECT_FALSE(item(name).Enabled) << name;
  // A collection is not a file: it can be looked at, but it gives neither caption a name.
  select({Variant(std::make_shared<browserItemCollection>())});
  EXPECT_TRUE(enabled("FileQuickLook"));
  EXPECT_EQ(item("EditCopy").Text, "&Copy");
  EXPECT_EQ(item("FileQuickLook").Text, "Quick Look");
}

TEST_F(MenusTest, TheBrowsersPasteTakesTheClipboardsFiles) {
  // The clipboard takes ownership of the data in setMimeData, so the test must not delete it.
  auto* data = new QMimeData;
  data->setData("text/uri-list", "file:///tmp/a.jpg\r\n");
  // The caption takes the first line, cuts it after 40 characters and adds an ellipsis. Those 40
  // characters end at "long fo" with the ampersand counted once, so it is doubled only after the
  // cut; doubling first would lose the last letter. The three escaped bytes below are the ellipsis
  // in UTF-8.
  data->setText(QString("First & only line that is rather long for a menu\nsecond"));
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_TRUE(enabled("EditPaste"));
  EXPECT_EQ(item("EditPaste").Text,
            "&Paste \"First && only line that is rather long fo\xE2\x80\xA6\"");
  // Setting text replaces everything on the clipboard, the file list included. Text alone is
  // nothing the browser can paste, so the caption loses its quotation too.
  QGuiApplication::clipboard()->setText("just text");
  EXPECT_FALSE(enabled("EditPaste"));
  EXPECT_EQ(item("EditPaste").Text, "&Paste");
}

TEST_F(MenusTest, TheEditorFollowsTheDocumentAndTheUndoHistory) {
  auto doc = inEditor(true);
  // Rotation 2 marks the 180 degree item and Flip 1 the horizontal one, and the marks follow the
  // document without any command having been chosen.
  doc->Rotation = 2;
  doc->Flip = 1;
  EXPECT_TRUE(enabled("FileSave"));
  EXPECT_FALSE(item("FileGetInfo").Enabled) << "never saved";
  EXPECT_TRUE(item("RotateAndFlipRotate180").Checked);
  EXPECT_FALSE(item("RotateAndFlipRotate90").Checked);
  EXPECT_TRUE(item("RotateAndFlipFlipHorizontally").Checked);
  EXPECT_FALSE(item("EditUndo").Enabled);
  EXPECT_FALSE(item("FileApplyLastStyle").Enabled);
  EXPECT_FALSE(item("EditCut").Enabled);
  EXPECT_FALSE(item("EditRemove").Enabled);
  for (const char* name : {"EditCopy", "EditClearStyle", "EditCrop", "FilePrint", "FileSaveACopyAs",
                           "ViewFullScreen", "menuskFileShareFacebook"})
    EXPECT_TRUE(item(name).Enabled) << name;
  // These two are hidden rather than disabled, so Visible is what has to be read.
  EXPECT_FALSE(item("menuskFileShareFlickr").Visible);
  EXPECT_FALSE(item("shareViaTwitter").Visible);

  doc->Dirty = false;
  // The file is not created on disk; having File set is enough for FileGetInfo.
  doc->File = temp("Beach.plumPhoto");
  w().LastStyle = "style";
  w().UndoGizmo().Add("ProcessorStack", Variant(std::string("x")));
  // Add followed by Store makes one step to undo. Nothing has been undone yet, so EditRedo stays
  // off.
  w().UndoGizmo().Store(false);
  EXPECT_FALSE(enabled("FileSave"));
  EXPECT_TRUE(item("FileGetInfo").Enabled);
  EXPECT_TRUE(item("FileApplyLastStyle").Enabled);
  EXPECT_TRUE(item("EditUndo").Enabled);
  EXPECT_FALSE(item("EditRedo").Enabled);
}

TEST_F(MenusTest, TheEditorsCopyAndPaste) {
  inEditor(false);
  // The modifiers are read during the update, so the bar is updated once with Shift held and again
  // after it is released. Leaving Shift set would affect the checks further down.
  Keyboard::SetModifiersForTesting(Qt::ShiftModifier);
  MenuBar::Update();
  EXPECT_EQ(item("EditCopy").Text, "&Copy Fullsize");
  Keyboard::SetModifiersForTesting(Qt::NoModifier);
  MenuBar::Update();
  EXPECT_EQ(item("EditCopy").Text, "&Copy");

  QGuiApplication::clipboard()->setText("words");
  EXPECT_FALSE(enabled("EditPaste")) << "no text effect selected: a picture is wanted";
  // Text can be pasted only into a text effect. With one selected the same clipboard content
  // enables EditPaste, and EditCut comes on as well.
  auto text = std::make_shared<EffectModuleText>();
  text->Constructor(&processor());
  processor().SelectedEffect(text);
  EXPECT_TRUE(enabled("EditPaste"));
  EXPECT_TRUE(item("EditCut").Enabled);
  processor().SelectedEffect(nullptr);
  // The selection has just been cleared, so it is the picture that now enables EditPaste. A
  // picture carries no style, hence EditPasteStyle stays off until style data is put on the
  // clipboard below.
  QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB32));
  EXPECT_TRUE(enabled("EditPaste"));
  EXPECT_TRUE(item("FileNewFromClipboard").Enabled);
  EXPECT_FALSE(item("EditPasteStyle").Enabled);
  auto* data = new QMimeData;
  data->setData(QString::fromStdString(Clipboard::MimeType("ppPs")), "style");
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_TRUE(enabled("EditPasteStyle"));
}

TEST_F(MenusTest, PrintAndLayoutsEnablesItsFew) {
  w().SwapDisplay(2);
  EXPECT_TRUE(enabled("FilePrint"));
  EXPECT_TRUE(item("FileSaveACopyAs").Enabled);
  EXPECT_TRUE(item("FileSave").Enabled) << "it exports the page";
  EXPECT_TRUE(item("FileNewFromiSight").Enabled);
  // The doubled ampersand is drawn as one.
  EXPECT_EQ(item("FileClose").Text, "Close \"Print && Layouts\"");
  for (const char* name : {"EditCopy", "FileGetInfo", "EditPaste", "ViewAsIcons"})
    EXPECT_FALSE(item(name).Enabled) << name;
}

TEST_F(MenusTest, WhileCroppingNothingOfTheWindowsIsEnabled) {
  auto doc = inEditor(true);
  const FolderItemRef recent = makePhoto("recent.jpg");
  // With a recent file in the list FileOpenRecent has something to offer, so its being off below
  // is due to the cropping.
  app().AddToRecentMenu(recent);
  w().CropMethod();
  MenuBar::Update();
  // Nor what would leave the photo, the window base's and the application's.
  for (const char* name : {"FileSave", "EditCopy", "FilePrint", "EditCrop", "FileGetInfo",
                           "FileClose", "FileOpen", "FileOpenRecent"})
    EXPECT_FALSE(item(name).Enabled) << name;
  // CropMethod works as a switch: the first call begins cropping and this one ends it, after which
  // the items must come back.
  w().CropMethod();
  for (const char* name : {"FileSave", "FileClose", "FileOpen", "FileOpenRecent"})
    EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(MenusTest, TheToolbarDisplayItemsAreMarked) {
  MenuBar::Update();
  for (const char* name : {"ViewIconText", "ViewIconOnly", "ViewTextOnly", "ViewUseSmallSize"})
    EXPECT_FALSE(item(name).Checked) << name;
  w()._ViewIconOnly_Action();
  w()._ViewUseSmallSize_Action();
  MenuBar::Update();
  EXPECT_TRUE(item("ViewIconOnly").Checked);
  // Small size is a mark of its own and can stand beside any of the three display choices, which
  // exclude one another.
  EXPECT_TRUE(item("ViewUseSmallSize").Checked);
  EXPECT_FALSE(item("ViewIconText").Checked);
}

TEST_F(MenusTest, CommandSSavesOnlyAChangedPhotoInTheEditor) {
  // In the browser the shortcut must do nothing; the mode stays as it was.
  QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(w().DisplayPane, 0);
  auto doc = inEditor(true);
  doc->File = temp("Beach.plumPhoto");
  QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(doc->saves, 1);
  EXPECT_FALSE(doc->Dirty);
  // Saving has cleared Dirty, so the same key has nothing to do and the count of saves stays at 1.
  QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(doc->saves, 1) << "nothing to save any more";
}

// The menu of the bar that is open, nil when none.
QMenu* openMenu() {
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // A popup that is no menu, and a menu that is already hidden, both count as nothing open.
  return popup && popup->isVisible() ? popup : nullptr;
}

// A key as the window system gives it: to the open menu, else the focused
// control, else the active window.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* to = QApplication::activePopupWidget();
  if (!to)
    to = QApplication::focusWidget();
  if (!to)
    to = QApplication::activeWindow();
  // There must be a popup, a focused control or an active window to receive the key, so callers
  // activate the window first.
  QTest::keyClick(to, key, modifiers);
}

TEST_F(MenusTest, TheKeyboardOpensAndWalksTheMenusInEveryMode) {
  ASSERT_TRUE(w().menuBar());
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    if (mode == 1)
      inEditor(false);
    else
      w().SwapDisplay(mode);
    // The slides must have ended and the window must be active again before keys are sent, or the
    // first key could go to the wrong widget.
    finishSlides();
    activate();
    const struct {
      Qt::Key letter;
      const char* menu;
    } letters[] = {{Qt::Key_F, "FileMenu"},
                   {Qt::Key_E, "EditMenu"},
                   {Qt::Key_V, "ViewMenu"},
                   {Qt::Key_H, "HelpMenu"}};
    for (const auto& l : letters) {
      press(l.letter, Qt::AltModifier);
      // An assertion, so that a menu that did not open ends the test here and the Escape below is
      // not sent somewhere else.
      ASSERT_EQ(openMenu(), item(l.menu).menu()) << l.menu;
      press(Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_EQ(openMenu(), nullptr) << "Escape closes " << l.menu;
      // A second Escape leaves the bar.
      press(Qt::Key_Escape);
      activate(); // the offscreen platform leaves the closed menu active
    }
    const bool saves = enabled("FileSave");
    // Set wrong on purpose. In the browser saves is false, so the item is turned on here, and
    // opening the menu has to turn it off again, both in the item and in its Qt action.
    item("FileSave").Enabled = !saves; // stale until the menu opens
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(openMenu(), item("FileMenu").menu());
    EXPECT_EQ(item("FileSave").Enabled, saves) << "brought up to date as it opened";
    EXPECT_EQ(item("FileSave").action()->isEnabled(), saves);
    press(Qt::Key_Right);
    EXPECT_EQ(openMenu(), item("EditMenu").menu()) << "Right walks to the next menu";
    press(Qt::Key_Left);
    EXPECT_EQ(openMenu(), item("FileMenu").menu()) << "Left walks back";
    press(Qt::Key_Escape);
    // The first Escape closes the menu and the second leaves the bar; without the second, F10
    // would start from a bar that is still in use.
    press(Qt::Key_Escape);
    activate();
    press(Qt::Key_F10);
    EXPECT_EQ(openMenu(), item("FileMenu").menu()) << "F10 opens the first menu";
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    QApplication::processEvents();
    // The next mode must start with no menu open.
    ASSERT_EQ(openMenu(), nullptr);
  }
}

} // namespace
