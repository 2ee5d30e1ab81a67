// The window's answers to the photo browser: view style and icon size with
// their preferences, the contextual menu by selection, a new place, the
// selection, the thumbnail progress, the browser's toolbar items and a folder
// that cannot be read.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include "app/Preferences.h"
#include "app/menus/ToolButtons.h"
#include "platform/framework/MenuBar.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

class BrowserEventsTest : public MainWindowTest {
protected:
  void SetUp() override {
    // The clipboard is shared by the whole process. A file list left on it by another test would
    // add a paste entry to the contextual menus, so it is emptied before each test.
    MainWindowTest::SetUp();
    QGuiApplication::clipboard()->clear();
  }
  multiViewFileBrowser& browser() { return w().imageBrowser(); }
  // A preference that was never written reads as -1, which no test expects, so a missing value
  // cannot pass for a stored 0 or 1.
  int32_t stored(const char* key) { return Preferences::Value(key, -1).IntegerValue(); }
  bool checked(const char* name) { return w().MenuBarItem(name)->Checked; }
  std::vector<bool> segments() {
    std::vector<bool> out;
    for (const SegmentViewPieceRef& s : w().browserViewStyle().Segment)
      out.push_back(s->Selected);
    return out;
  }
  // The contextual menu's entries as the tags (menu item names) they carry, "-" for separators.
  std::vector<std::string> contextualMenu() {
    // A fresh item is filled on each call, so entries of an earlier menu cannot mix with those for
    // the current selection.
    MenuItem base;
    EXPECT_TRUE(w().imageBrowser_ConstructContextualMenu(base, 5, 5));
    std::vector<std::string> out;
    for (int i = 0; i < base.Count(); ++i)
      out.push_back(base.Item(i)->Text == "-" ? "-" : base.Item(i)->Tag.StringValue());
    return out;
  }
  // Wraps the path in a new browser item but creates nothing on disk; the test makes the file or
  // folder first.
  browserItemRef entry(const std::string& relative) {
    return std::make_shared<browserItem>(temp(relative));
  }
  // An item that is not on the toolbar counts as not enabled.
  bool toolEnabled(const std::string& name) {
    ToolButton* b = ToolButtons::itemViaIdentifier(&w().rbToolBar(), id(name));
    return b && b->Enabled();
  }
};

TEST_F(BrowserEventsTest, TheIconViewAndItsScrollBarFillTheBrowser) {
  auto expectFilled = [&](const char* when) {
    // Layout changes can wait as posted events, so they are delivered before the geometry is read.
    QCoreApplication::sendPostedEvents();
    const QRect bar = browser().iconViewScrollbar().geometry();
    // The view's width equals the bar's left edge, so the two meet without a gap or an overlap.
    EXPECT_EQ(browser().iconView().width(), bar.x()) << when;
    // QRect::right() is the last column inside the rectangle, one less than left plus width, hence
    // the 1 added.
    EXPECT_EQ(bar.right() + 1, browser().width()) << when;
    EXPECT_LE(browser().pagePanel().width(), browser().width() + 1) << when;
  };
  expectFilled("opened");
  // Going to the list and back makes the browser lay the icon view out a second time.
  browser().Mode(1);
  browser().Mode(0);
  expectFilled("back from the list");
}

TEST_F(BrowserEventsTest, TheViewStyleSetsSegmentsMenuChecksSliderAndPreferences) {
  // The action gets the segment itself, as a click on it would, and the browser, the menu checks,
  // the slider and the preferences must all follow from that.
  w().browserViewStyle_Action(w().browserViewStyle().Segment[1]);
  EXPECT_EQ(browser().Mode(), 1);
  EXPECT_EQ(segments(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(checked("ViewAsList"));
  EXPECT_FALSE(checked("ViewAsIcons"));
  EXPECT_EQ(stored("imageBrowser.mode"), 1);
  // In the list the slider has only two positions, and its value goes to the same preference as
  // the size of the icons.
  EXPECT_EQ(w().iconSize().Minimum, 0);
  EXPECT_EQ(w().iconSize().Maximum, 1);
  EXPECT_EQ(w().iconSize().value(), browser().IconSize());
  EXPECT_EQ(stored("imageBrowser.IconSize"), browser().IconSize()) << "0 or 1";

  // The change now comes from the menu command and has to reach the same state. The list had
  // stored 0 or 1 as the size, yet 128 returns, so the icons' size survives a stay in the list.
  w()._ViewAsColumns_Action();
  EXPECT_EQ(segments(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(checked("ViewAsColumns"));
  EXPECT_EQ(w().iconSize().Minimum, 16);
  EXPECT_EQ(w().iconSize().Maximum, 256);
  EXPECT_EQ(w().iconSize().value(), 128) << "the icons' size from the window's start";
  EXPECT_EQ(stored("imageBrowser.IconSize"), 128);
}

TEST_F(BrowserEventsTest, TheSliderSizesTheIconsUnlessTheWindowIsUpdating) {
  w().iconSize().value(200);
  EXPECT_EQ(browser().IconSize(), 200);
  EXPECT_EQ(stored("imageBrowser.IconSize"), 200);
  // While updating is set, a change of the slider is not taken as the user's: the browser and the
  // preference both stay at 200 although the slider went to 40.
  w().updating = true;
  w().iconSize().value(40);
  w().updating = false;
  EXPECT_EQ(browser().IconSize(), 200);
  EXPECT_EQ(stored("imageBrowser.IconSize"), 200);
}

TEST_F(BrowserEventsTest, TheContextualMenuFollowsTheSelection) {
  makeFile("a.jpg");
  makeFolder("folder");
  std::filesystem::create_symlink(temp("a.jpg")->path(), temp("alias.jpg")->path());
  const std::vector<std::string> one{"OPEN",
                                     "FilePrint",
                                     "-",
                                     "FileMoveToTrash",
                                     "-",
                                     "FileGetInfo",
                                     "FileAddToFavorites",
                                     "FileAddToSideBar",
                                     "FileQuickLook",
                                     "-",
                                     "EditCopy",
                                     "-",
                                     "FileShowInFinder"};
  std::vector<std::string> alias = one;
  // Position 3 is just after "OPEN", "FilePrint" and the separator, so the extra entry for a link
  // comes directly before "FileMoveToTrash".
  alias.insert(alias.begin() + 3, "FileShowOriginal");
  struct Case {
    std::vector<Variant> selected;
    std::vector<std::string> menu;
  };
  // With nothing selected only the information entry and a separator remain. Two entries lose what
  // works on one alone, such as "OPEN", "FileQuickLook" and "FileShowInFinder".
  const Case cases[] = {
      {{}, {"FileGetInfo", "-"}},
      {{Variant(entry("a.jpg"))}, one},
      {{Variant(entry("folder"))}, one},
      {{Variant(entry("alias.jpg"))}, alias},
      {{Variant(entry("a.jpg")), Variant(entry("folder"))},
       {"FilePrint", "-", "FileMoveToTrash", "-", "FileGetInfo", "-", "EditCopy"}},
  };
  for (const Case& c : cases) {
    selectInBrowser(c.selected);
    EXPECT_EQ(contextualMenu(), c.menu) << c.selected.size();
  }
  auto* data = new QMimeData;
  // Lines of a URI list end in a carriage return and a line feed. The menu needs only the address
  // on the clipboard; the test never creates that file.
  data->setData("text/uri-list", "file:///tmp/a.jpg\r\n");
  // The clipboard takes ownership of the data, so the test does not delete it.
  QGuiApplication::clipboard()->setMimeData(data);
  selectInBrowser({});
  // The paste entry comes after the separator that otherwise ends the menu, and with a selection
  // it is again the last entry.
  EXPECT_EQ(contextualMenu(), (std::vector<std::string>{"FileGetInfo", "-", "EditPaste"}));
  selectInBrowser({Variant(entry("a.jpg")), Variant(entry("folder"))});
  EXPECT_EQ(contextualMenu().back(), "EditPaste");
}

TEST_F(BrowserEventsTest, ContextualEntriesAreCaptionedAndEnabledForTheSelectionNow) {
  makeFile("a.jpg");
  makeFolder("folder");
  // Six files show the caption with a count; one selected entry is named in quotes instead.
  std::vector<Variant> six;
  for (int i = 0; i < 6; ++i)
    six.push_back(Variant(entry(makeFile("p" + std::to_string(i) + ".jpg")->Name())));
  struct Case {
    std::vector<Variant> selected;
    const char* copy;
    const char* quickLook; // "" when the menu has no entry
    bool addToSidebar;
  };
  const Case cases[] = {
      {six, "&Copy 6 Items", "", false},
      {{Variant(entry("a.jpg"))}, "&Copy \"a.jpg\"", "Quick Look \"a.jpg\"", false},
      {{Variant(entry("folder"))}, "&Copy \"folder\"", "Quick Look \"folder\"", true},
  };
  for (const Case& c : cases) {
    selectInBrowser(c.selected);
    MenuItem base;
    ASSERT_TRUE(w().imageBrowser_ConstructContextualMenu(base, 5, 5));
    // Separators share a tag and overwrite each other here, which does no harm as none is looked
    // up. A tag that is not in the menu gives a null reference.
    std::map<std::string, MenuItemRef> byTag;
    for (int i = 0; i < base.Count(); ++i)
      byTag[base.Item(i)->Tag.StringValue()] = base.Item(i);
    const std::string what = std::to_string(c.selected.size()) + " selected";
    // Stops the test when the entry is missing, since the lines below dereference it.
    ASSERT_TRUE(byTag["EditCopy"]) << what;
    EXPECT_EQ(byTag["EditCopy"]->Text, c.copy) << what;
    EXPECT_TRUE(byTag["EditCopy"]->Enabled) << what;
    EXPECT_TRUE(byTag["FileMoveToTrash"]->Enabled) << what;
    // Tests the first character, so the empty string of the six-file case skips entries that its
    // menu does not have.
    if (*c.quickLook) {
      EXPECT_EQ(byTag["FileQuickLook"]->Text, c.quickLook) << what;
      EXPECT_EQ(byTag["FileAddToSideBar"]->Enabled, c.addToSidebar) << what;
    }
  }
}

TEST_F(BrowserEventsTest, ContextualEntriesRunTheirCommands) {
  // Creates the outer folder as well, which is the one opened first.
  makeFolder("folder/inner");
  selectInBrowser({Variant(entry("folder"))});
  MenuItem base;
  w().imageBrowser_ConstructContextualMenu(base, 0, 0);
  EXPECT_EQ(base.Item(0)->Text, "&Open...");
  EXPECT_TRUE(w().imageBrowser_ContextualMenuAction(base.Item(0)));
  auto shown = browser().currentView.As<FolderItem>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->NativePath(), temp("folder")->NativePath()) << "Open shows a folder";
  EXPECT_FALSE(w().imageBrowser_ContextualMenuAction(nullptr));

  // Open has moved the browser into "folder", so the next selection has to be something inside it.
  selectInBrowser({Variant(entry("folder/inner"))});
  // A second base is used because the first already holds the entries of the earlier menu.
  MenuItem again;
  w().imageBrowser_ConstructContextualMenu(again, 0, 0);
  // Entry 1 follows "OPEN" in the menu for a single selection. Its caption must equal that of the
  // menu bar's item, and running it must switch the pane.
  const MenuItemRef print = again.Item(1);
  EXPECT_EQ(print->Text, w().MenuBarItem("FilePrint")->Text);
  w().imageBrowser_ContextualMenuAction(print);
  EXPECT_EQ(w().DisplayPane, 2) << "Print runs as from the menu bar";
}

TEST_F(BrowserEventsTest, ANewPlaceSetsTheStatusLineInEveryMode) {
  EXPECT_EQ(w().infotext().alignment(), Qt::AlignCenter);
  makeFile("shown/a.jpg");
  makeFile("shown/b.jpg");
  browser().DisplayItem(Variant(temp("shown")));
  // A search backwards limited to position 0 finds the text only at the very start, so the line
  // may go on after the count.
  EXPECT_EQ(w().infotext().Text().rfind("2 Items", 0), 0u) << w().infotext().Text();
  inEditor(false);
  makeFile("other/c.jpg");
  browser().DisplayItem(Variant(temp("other")));
  EXPECT_EQ(w().infotext().Text().rfind("1 Item", 0), 0u) << "in the editor too";
  // The text is kept before the selection changes, so the comparison covers the whole line and not
  // only its count.
  const std::string text = w().infotext().Text();
  browser().isItemSelected(0, true);
  EXPECT_EQ(w().infotext().Text(), text) << "a selection in the editor leaves it";
}

// A folder whose names can be listed but whose entries cannot be reached
// (mode 0444) shows nothing either, and says why.
TEST_F(BrowserEventsTest, AFolderWhoseEntriesCannotBeReachedSaysWhyItShowsNothing) {
  makeFolder("names only");
  static std::string locked;
  // The lambda below captures nothing, and a static can be read from it without a capture. It is
  // assigned separately because a static's initialiser would run only once.
  locked = temp("names only")->NativePath();
  // Only the search permission, X_OK, is refused, and only for this folder, so a check for reading
  // its names still succeeds. No real mode is changed on disk, and the result does not depend on
  // the rights of the user running the test.
  FolderItem::SetAccessCheckForTesting([](const std::filesystem::path& p, int mode) {
    return p.string() != locked || mode != X_OK;
  });
  browser().DisplayItem(Variant(temp("names only")));
  QCoreApplication::processEvents();
  // The check is global, so it is put back as soon as the folder has been handled.
  FolderItem::SetAccessCheckForTesting(nullptr);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "The folder \"names only\" cannot be shown.");
  EXPECT_EQ(dialogs[0].Explanation, "Its contents could not be read: you do not have permission.");
}

TEST_F(BrowserEventsTest, AFolderThatCannotBeReadSaysWhyItShowsNothing) {
  makeFolder("empty");
  makeFolder("locked");
  static std::string locked;
  locked = temp("locked")->NativePath();
  // Here each kind of access to the one folder is refused, so even its names cannot be listed.
  FolderItem::SetAccessCheckForTesting(
      [](const std::filesystem::path& p, int) { return p.string() != locked; });
  browser().DisplayItem(Variant(temp("empty")));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs.empty()) << "an empty folder is only empty";
  browser().DisplayItem(Variant(temp("locked")));
  // The folder is shown twice before the queue runs. The message waits in the queue, and the two
  // requests end in a single dialog.
  browser().DisplayItem(Variant(temp("locked")));
  EXPECT_TRUE(dialogs.empty()) << "told once the browser has shown it";
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.size(), 1u) << "once";
  EXPECT_EQ(dialogs[0].Message, "The folder \"locked\" cannot be shown.");
  EXPECT_EQ(dialogs[0].Explanation, "Its contents could not be read: you do not have permission.");
  // Left before the message could be told: nothing is.
  browser().DisplayItem(Variant(temp("locked")));
  // Moving on to another folder before the queue runs drops the waiting message, so the count
  // stays at 1.
  browser().DisplayItem(Variant(temp("empty")));
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.size(), 1u);
  FolderItem::SetAccessCheckForTesting(nullptr);
}

TEST_F(BrowserEventsTest, ThumbnailProgressShowsWhileTheWorkerRuns) {
  Q_EMIT browser().StartedToUpdateThumbnails();
  // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
  // the test does not depend on the window being on screen.
  EXPECT_FALSE(w().thumbnailUpdatingMessage().isHidden());
  EXPECT_FALSE(w().thumbnailUpdatingWheel().isHidden());
  Q_EMIT browser().FinishedUpdatingThumbnails();
  EXPECT_TRUE(w().thumbnailUpdatingMessage().isHidden());
  EXPECT_TRUE(w().thumbnailUpdatingWheel().isHidden());
  EXPECT_EQ(w().thumbnailUpdatingMessage().Text(), "Updating Thumbnails");
}

TEST_F(BrowserEventsTest, TheToolbarFollowsTheSelection) {
  makeFile("a.jpg");
  makeFile("b.jpg");
  makeFolder("folder");
  struct Case {
    std::vector<std::string> selected;
    bool some, open;
  };
  // Opening in the editor needs exactly one entry, and that a file: a folder or two files leave it
  // disabled, while the three other items need only some selection.
  const Case cases[] = {
      {{}, false, false},
      {{"a.jpg"}, true, true},
      {{"folder"}, true, false},
      {{"a.jpg", "b.jpg"}, true, false},
  };
  for (const Case& c : cases) {
    std::vector<Variant> entries;
    for (const std::string& name : c.selected)
      entries.push_back(Variant(entry(name)));
    selectInBrowser(entries);
    // The signal is emitted by hand so that the window brings its toolbar up to date for this case
    // before the buttons are read.
    Q_EMIT browser().SelectionChanged();
    for (const char* name : {"QuickLook", "getInfo", "favoritesAdd"})
      EXPECT_EQ(toolEnabled(name), c.some) << name << " " << c.selected.size();
    // Print does not depend on the selection and stays enabled even with nothing selected.
    EXPECT_TRUE(toolEnabled("Print"));
    EXPECT_EQ(toolEnabled("openInEditor"), c.open) << c.selected.size();
  }
}

} // namespace

namespace {

TEST_F(BrowserEventsTest, TheBottomBarGivesWayInANarrowWindowWithoutOverlaps) {
  QWidget* bar = &w().Rectangle3();
  QWidget* view = &w().browserViewStyle();
  QWidget* slider = &w().iconSize();
  QWidget* search = &w().browserSearchField();
  QWidget* wheel = &w().thumbnailUpdatingWheel();
  QWidget* message = &w().thumbnailUpdatingMessage();
  // Starts the progress display, so the wheel and the message take part in the layout and in the
  // overlap checks.
  w().imageBrowser_StartedToUpdateThumbnails();
  struct Case {
    int barWidth;
    bool view, slider, search;
  } cases[] = {{602, true, true, true},  {380, true, true, true},   {300, true, false, true},
               {220, true, false, true}, {150, false, false, true}, {60, false, false, false},
               {602, true, true, true}};
  // Widths shrink step by step: at 300 the slider goes, at 150 the view style too, and at 60 the
  // search field. The last case returns to 602 to show that hidden controls come back to their
  // places.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.barWidth);
    bar->resize(c.barWidth, bar->height());
    // isVisibleTo() asks whether the control would show if the bar did, which leaves the window's
    // own state out of the test.
    EXPECT_EQ(view->isVisibleTo(bar), c.view);
    EXPECT_EQ(slider->isVisibleTo(bar), c.slider);
    EXPECT_EQ(search->isVisibleTo(bar), c.search);
    std::vector<QRect> shown;
    for (QWidget* control : {view, slider, search, wheel, message})
      if (control->isVisibleTo(bar) && !control->geometry().isEmpty())
        shown.push_back(control->geometry());
    for (const QRect& r : shown) {
      EXPECT_TRUE(QRect(0, 0, c.barWidth, bar->height()).contains(r)) << "inside the bar";
      for (const QRect& other : shown) {
        // Addresses are compared, not values, so a rectangle skips only itself and two controls at
        // the same place would still be caught.
        if (&r != &other) {
          EXPECT_FALSE(r.intersects(other)) << "none over another";
        }
      }
    }
  }
  // At the designed width every control is where the window was laid out.
  EXPECT_EQ(view->geometry(), QRect(15, 9, 80, 23));
  // The gaps at 602 follow from the numbers: the message ends at 181 + 130 = 311, 11 before the
  // slider; the slider ends at 422, 12 before the search field; and that ends at 584, 18 from the
  // bar's edge.
  EXPECT_EQ(slider->geometry(), QRect(322, 10, 100, 23));
  EXPECT_EQ(search->geometry(), QRect(434, 10, 150, 23));
  EXPECT_EQ(message->geometry(), QRect(181, 12, 130, 20));
}

} // namespace
