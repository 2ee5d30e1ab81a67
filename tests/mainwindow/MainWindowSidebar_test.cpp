// The sidebar's content and answers in a temporary home: the sections, the
// default places, the places file and the expanded states over a restart,
// the iPhoto section, adding, choosing, matching and the places' menu.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/Preferences.h"
#include "app/otherSharedComponents.h"
#include "document/VolumeItem.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/SpecialFolder.h"
#include "sidebar/iPhotoAlbum.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Most tests make folders in the temporary home first and then call restart(), because the new
// window builds its sidebar from what is on disk and in the preferences. They then call the
// window's own handlers directly and compare captions, highlighted rows and the browser's current
// view.
class SidebarTest : public MainWindowTest {
protected:
  void TearDown() override {
    // The fake is installed outside the fixture and its lambda holds this, so it has to go before
    // the fixture does. Left in place, a pop-up menu in a later test would call into a destroyed
    // object.
    SetMenuPresenterFakeForTesting(nullptr);
    MainWindowTest::TearDown();
  }
  Sidebar& bar() { return w().mySideBar(); }
  SideBarCollection& places() { return *bar().item.at(Sidebar::kPlacesSection); }
  std::vector<std::string> placeCaptions() {
    std::vector<std::string> out;
    for (const SideBarItemRef& entry : places().item)
      out.push_back(entry->Caption);
    return out;
  }
  // Gives the first entry of that caption, so of two places both called "Shoots" only the earlier
  // is reached. A missing caption throws, which fails the test at the lookup instead of handing a
  // null entry to a handler.
  SideBarItemRef place(const std::string& caption) {
    for (const SideBarItemRef& entry : places().item)
      if (entry->Caption == caption)
        return entry;
    throw NilObjectException();
  }
  // The next pop-up menu answers the entry of that tag ("" dismisses it).
  void answerMenu(const std::string& tag) {
    // Cleared when the answer is set, not at each menu, so shownMenus holds the menus popped up
    // since the last answerMenu(). The fake itself stays and gives the same answer to further
    // menus.
    shownMenus.clear();
    SetMenuPresenterFakeForTesting([this, tag](MenuItem& menu, int, int) -> MenuItemRef {
      std::vector<std::string> rows;
      MenuItemRef chosen;
      for (int i = 0; i < menu.Count(); ++i) {
        // Text and tag are joined by a bar: "Open" with the tag OPEN gives "Open|OPEN", and a
        // separator, which has no tag, gives "-|".
        rows.push_back(menu.Item(i)->Text + "|" + menu.Item(i)->Tag.StringValue());
        // Separators have an empty tag too. Without the test for an empty answer, "" would choose
        // the last separator and the menu would not count as dismissed.
        if (!tag.empty() && menu.Item(i)->Tag.StringValue() == tag)
          chosen = menu.Item(i);
      }
      shownMenus.push_back(rows);
      // Still null when no entry has the tag, which the caller sees as a menu closed without a
      // choice.
      return chosen;
    });
  }
  // The window's closing as the quit ends it, then a new run.
  void restart() {
    // Has to come before reopen(): the closing stores the sections' expanded states, and the new
    // window reads them back.
    bar().EnsureClosed();
    reopen();
  }
  std::string shownPath() {
    auto f = w().imageBrowser().currentView.As<FolderItem>();
    // A view that is no folder gives "(none)", so a failed comparison prints readable text and no
    // null is dereferenced.
    return f ? f->NativePath() : "(none)";
  }
  std::vector<std::vector<std::string>> shownMenus;
};

TEST_F(SidebarTest, ThreeSectionsInTheirOrderTheIPhotoOneHidden) {
  // An assertion that ends the test, because the lines below index the sections 0 to 2.
  ASSERT_EQ(bar().item.size(), 3u);
  EXPECT_EQ(bar().item[0]->Caption, "IPHOTO");
  EXPECT_FALSE(bar().item[0]->Visible);
  EXPECT_EQ(bar().item[1]->Caption, "Devices");
  EXPECT_TRUE(bar().item[1]->Visible);
  EXPECT_EQ(bar().item[2]->Caption, "Places");
  for (const SideBarCollectionRef& s : bar().item)
    EXPECT_TRUE(s->ItemsVisible) << s->Caption << ": expanded without stored states";
  EXPECT_GT(bar().ListCount(), 0) << "the rows are built";
}

TEST_F(SidebarTest, DefaultPlacesAreTheUsersFoldersThatExistInOrder) {
  // Making Photo Booth also makes its parent Pictures, so four folders exist though three are
  // named. They are made in another order than the sidebar lists them, so the order checked below
  // cannot come from the disk.
  for (const char* folder : {"home/Pictures/Photo Booth", "home/Desktop", "home/Downloads"})
    makeFolder(folder);
  restart();
  EXPECT_EQ(placeCaptions(),
            (std::vector<std::string>{"Pictures", "Desktop", "Downloads", "Photo Booth",
                                      "My Plumora Duvida", "Favorites"}))
      << "Documents is missing and left out";
  EXPECT_EQ(place("Photo Booth")->icon, nullptr);
  EXPECT_EQ(place("Desktop")->Tag.As<FolderItem>()->NativePath(),
            temp("home/Desktop")->NativePath());
  EXPECT_EQ(place("Favorites")->Tag.As<FolderItem>()->NativePath(),
            otherSharedComponents::FavoritesFolder()->NativePath())
      << "made at first use";
  EXPECT_FALSE(MainWindow::placesFile()->Exists()) << "defaults are not written";
}

TEST_F(SidebarTest, AFileNamedPhotoBoothIsNoPlace) {
  makeFolder("home/Pictures");
  // The name is right but the kind is wrong: the entry may appear for a folder only, so a check
  // for mere existence would fail here.
  makeFile("home/Pictures/Photo Booth");
  restart();
  EXPECT_EQ(placeCaptions(),
            (std::vector<std::string>{"Pictures", "My Plumora Duvida", "Favorites"}));
}

TEST_F(SidebarTest, ARemovedPlaceStaysRemovedOverARestart) {
  makeFolder("home/Desktop");
  makeFolder("home/Documents");
  restart();
  // The answer must be ready before the right click, since the handler asks for it while it runs.
  answerMenu("REMOVE");
  w().mySideBar_RightClick(place("Desktop"), bar().item[2]);
  ASSERT_EQ(shownMenus.size(), 1u);
  EXPECT_EQ(shownMenus[0],
            (std::vector<std::string>{"Open|OPEN", "-|", "Open Enclosing Folder|OPENPARENT", "-|",
                                      "Get &Info...|INFO", "-|", "Remove From Sidebar|REMOVE"}));
  EXPECT_EQ(placeCaptions(),
            (std::vector<std::string>{"Documents", "My Plumora Duvida", "Favorites"}));
  EXPECT_TRUE(MainWindow::placesFile()->Exists());
  // The Desktop folder is still on disk, so going back to the defaults would bring it back. That
  // it stays away shows that the places file is read in their stead.
  restart();
  EXPECT_EQ(placeCaptions(),
            (std::vector<std::string>{"Documents", "My Plumora Duvida", "Favorites"}));
}

TEST_F(SidebarTest, ExpandedStatesAreKeptOverARestart) {
  // The disclosure click: the handler stores the coming state, the sidebar toggles.
  bar().ExpandedItem(2, false);
  EXPECT_FALSE(places().ItemsVisible);
  // The default passed is true, so false can only come from a stored value.
  EXPECT_FALSE(Preferences::Value("MainWindow.sidebar.places", true).BooleanValue());
  restart();
  EXPECT_TRUE(bar().item[0]->ItemsVisible);
  EXPECT_TRUE(bar().item[1]->ItemsVisible);
  EXPECT_FALSE(places().ItemsVisible);
  // Set directly, without ExpandedItem(), so no click handler stores the state and only the
  // closing within restart() can.
  bar().item[1]->ItemsVisible = false;
  restart();
  EXPECT_FALSE(bar().item[1]->ItemsVisible) << "the closing stores each section's state";
}

TEST_F(SidebarTest, ClosingTheWindowClosesTheSidebar) {
  bar().item[0]->ItemsVisible = false;
  w().Close();
  // Delivers what the closing has posted before the preference is read.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Preferences::Value("MainWindow.sidebar.iPhoto", true).BooleanValue());
}

TEST_F(SidebarTest, TheIPhotoSectionShowsTheLastReadOnly) {
  ThreadediPhotoReader& reader = w().myIPhotoReader();
  reader.Library = nullptr;
  w().myIPhotoReader_Completed();
  EXPECT_FALSE(bar().item[0]->Visible);
  EXPECT_EQ(reader.LibraryVersion, "Error: library=nil");
  // Taking back() of an empty log would be undefined, so the test ends here if nothing was logged.
  ASSERT_FALSE(logLines.empty());
  EXPECT_NE(logLines.back().find("myIPhotoReader.CompletedError: library=nil"), std::string::npos);

  auto library = [](std::vector<std::string> names) {
    CollectionRef l = Collection::Create();
    for (const std::string& name : names) {
      auto album = std::make_shared<iPhotoAlbum>();
      album->Name = name;
      l->Add(Variant(album));
    }
    return l;
  };
  reader.Library = library({"Events", "Summer", "Winter"});
  w().myIPhotoReader_Completed();
  // The second library shares only "Events" with the first. Rows appended to the old ones would
  // make five (3 + 2); the count of 2 below shows that they are replaced.
  reader.Library = library({"Events", "Autumn"});
  w().myIPhotoReader_Completed();
  SideBarCollection& s = *bar().item[0];
  EXPECT_TRUE(s.Visible);
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.item[1]->Caption, "Autumn");
  EXPECT_EQ(s.item[1]->Tag.As<iPhotoAlbum>()->Name, "Autumn");
  EXPECT_EQ(otherSharedComponents::iPhotolibrary, reader.Library);
}

TEST_F(SidebarTest, AddToSidebarAppendsSelectedFoldersAndWritesThePlaces) {
  makeFolder("home/Pictures");
  restart();
  makeFolder("work/Shoots");
  makeFile("work/a.jpg");
  selectInBrowser({Variant(std::make_shared<browserItem>(temp("work/a.jpg")))});
  // The action answers true even when the selection holds nothing it can add.
  EXPECT_TRUE(w()._FileAddToSideBar_Action());
  EXPECT_FALSE(MainWindow::placesFile()->Exists()) << "a file adds nothing";
  const auto shoots = Variant(std::make_shared<browserItem>(temp("work/Shoots")));
  selectInBrowser({shoots});
  w()._FileAddToSideBar_Action();
  w()._FileAddToSideBar_Action();
  const std::vector<std::string> expected{"Pictures", "My Plumora Duvida", "Favorites", "Shoots",
                                          "Shoots"};
  EXPECT_EQ(placeCaptions(), expected) << "a second add makes a second place";
  // The two equal entries must also come back from the places file, so reading it may not merge
  // duplicates.
  restart();
  EXPECT_EQ(placeCaptions(), expected);
}

TEST_F(SidebarTest, RowsMatchTheShownPlaceByFolderVolumeRootOrIdentity) {
  makeFolder("home/Pictures");
  restart();
  const SideBarItemRef pictures = place("Pictures");
  // The link gives the same folder under a second path, so its case below matches only if folders
  // are compared as such and not by the text of their paths.
  std::filesystem::create_directory_symlink(temp("home/Pictures")->path(),
                                            temp("pics-link")->path());
  auto volume = std::make_shared<SideBarItem>();
  volume->Tag = Variant(std::make_shared<VolumeItem>(temp("home")));
  // A tag that is a collection matches by identity: the same object does, another empty collection
  // does not.
  auto computer = std::make_shared<SideBarCollection>();
  auto computerEntry = std::make_shared<SideBarItem>();
  computerEntry->Tag = Variant(computer);
  struct Case {
    Variant row;
    Variant place;
    bool match;
  };
  // An empty value on either side matches nothing, nor does a section's heading. The parent folder
  // "home" does not match Pictures either: containing a place is not being it.
  const Case cases[] = {
      {Variant(), Variant(temp("home/Pictures")), false},
      {Variant(pictures), Variant(), false},
      {Variant(pictures), Variant(pictures), true},
      {Variant(pictures), Variant(temp("home/Pictures")), true},
      {Variant(pictures), Variant(temp("pics-link")), true},
      {Variant(pictures), Variant(std::make_shared<browserItem>(temp("home/Pictures"))), true},
      {Variant(pictures), Variant(temp("home")), false},
      {Variant(volume), Variant(temp("home")), true},
      {Variant(computerEntry), Variant(computer), true},
      {Variant(computerEntry), Variant(std::make_shared<SideBarCollection>()), false},
      {Variant(bar().item[2]), Variant(temp("home/Pictures")), false},
  };
  int i = 0;
  for (const Case& c : cases)
    EXPECT_EQ(w().mySideBar_CompareItems(c.row, c.place), c.match) << "case " << i++;
}

TEST_F(SidebarTest, TheSidebarFollowsTheBrowser) {
  makeFolder("home/Pictures");
  makeFolder("home/Desktop");
  restart();
  w().imageBrowser().DisplayItem(Variant(temp("home/Desktop")));
  ASSERT_GE(bar().ListIndex(), 0);
  EXPECT_EQ(bar().RowTag(bar().ListIndex()), place("Desktop"));
}

TEST_F(SidebarTest, APlaceTheSidebarLacksLeavesNoEntryHighlighted) {
  makeFolder("home/Pictures/Trips");
  restart();
  multiViewFileBrowser& browser = w().imageBrowser();
  browser.DisplayItem(Variant(temp("home/Pictures")));
  // A row must be highlighted first, or the -1 below would not show that the highlight was taken
  // away.
  ASSERT_EQ(bar().RowTag(bar().ListIndex()), place("Pictures"));
  browser.DisplayItem(Variant(std::make_shared<browserItem>(temp("home/Pictures/Trips"))));
  EXPECT_EQ(bar().ListIndex(), -1) << "Trips is no place of the sidebar";
  EXPECT_EQ(shownPath(), temp("home/Pictures/Trips")->NativePath()) << "and nothing else shown";
  browser.DisplayItem(Variant(temp("home/Pictures")));
  EXPECT_EQ(bar().RowTag(bar().ListIndex()), place("Pictures"));
}

TEST_F(SidebarTest, ChoosingAnEntryShowsItsPlace) {
  makeFolder("home/Desktop");
  restart();
  w().mySideBar_itemSelected(place("Desktop"), false);
  EXPECT_EQ(shownPath(), temp("home/Desktop")->NativePath());
  auto volume = std::make_shared<SideBarItem>();
  volume->Tag = Variant(std::make_shared<VolumeItem>(temp("home")));
  w().mySideBar_itemSelected(volume, false);
  EXPECT_EQ(shownPath(), temp("home")->NativePath()) << "a volume shows its root";
  // The browser is on the volume's root at this point, so the path below changes only if this
  // click really opens Desktop.
  w().mySideBar_itemSelected(place("Desktop"), true);
  EXPECT_EQ(shownPath(), temp("home/Desktop")->NativePath()) << "no eject area but on volumes";
}

// Opened on the last place or on a folder given, the window gives the keys
// to the view the browser shows, not to the sidebar before it.
TEST_F(SidebarTest, TheBrowsersViewHasTheKeysOnceTheWindowIsOpen) {
  makeFolder("given");
  const struct {
    const char* start;
    int32_t mode;
  } cases[] = {{"the last place, as icons", 0}, {"a folder given, as a list", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // Stored before restart(), because the new window takes its view mode from the preference as
    // it opens.
    Preferences::Value("imageBrowser.mode") = Variant(c.mode);
    if (c.mode == 1)
      App::Instance().StartFolder = temp("given");
    restart();
    multiViewFileBrowser& browser = w().imageBrowser();
    QWidget* view = c.mode == 1 ? static_cast<QWidget*>(&browser.listView())
                                : static_cast<QWidget*>(&browser.iconView());
    // The window's focusWidget() names the child that would get the keys even when the window is
    // not the active one, so the check does not depend on the desktop's focus.
    EXPECT_EQ(w().focusWidget(), view);
  }
}

// Down and Up in the sidebar go from place to place: each is shown, the path
// bar and the status line saying the same, and no heading empties the browser.
TEST_F(SidebarTest, TheArrowKeysShowOnePlaceAfterAnotherEverywhereAlike) {
  makeFolder("home/Pictures");
  makeFile("home/Pictures/a.jpg");
  makeFolder("home/Desktop");
  makeFolder("given");
  // This folder is no place of the sidebar, so the key presses start with no row highlighted.
  App::Instance().StartFolder = temp("given");
  restart();
  multiViewFileBrowser& browser = w().imageBrowser();
  bar().setFocus();
  // Headings count as rows but are never landed on, so there are more presses than places. The
  // surplus ones must stay on the last place, which the check after the loop relies on.
  for (int step = 0; step < bar().ListCount(); ++step) {
    SCOPED_TRACE(step);
    QTest::keyClick(&bar(), Qt::Key_Down);
    ASSERT_GE(bar().ListIndex(), 0);
    EXPECT_EQ(bar().Cell(bar().ListIndex(), 1), "Item");
    ASSERT_FALSE(browser.currentView.IsNull()) << "the browser shows a place";
    // Searching backwards from position 0 tests for a prefix: with one file in Pictures the line
    // must begin with "1 Item", whatever follows.
    EXPECT_EQ(w().infotext().Text().rfind(std::to_string(browser.Count()) + " Item", 0), 0u)
        << w().infotext().Text();
    if (auto folder = browser.currentView.As<FolderItem>()) {
      ASSERT_GE(w().myPathBar().Count(), 0);
      const auto last = w().myPathBar().item.back()->Tag.As<FolderItem>();
      ASSERT_TRUE(last);
      EXPECT_EQ(last->path(), folder->path()) << "the path bar shows the place";
    }
  }
  EXPECT_EQ(bar().RowTag(bar().ListIndex()), places().item.back()) << "the last place";
}

TEST_F(SidebarTest, ThePlacesMenuOpensTheEnclosingFolderAndOnlyForPlaces) {
  makeFolder("home/Desktop");
  restart();
  answerMenu("OPENPARENT");
  w().mySideBar_RightClick(place("Desktop"), bar().item[2]);
  EXPECT_EQ(shownPath(), temp("home")->NativePath());
  answerMenu("");
  w().mySideBar_RightClick(place("Desktop"), bar().item[2]);
  EXPECT_EQ(shownPath(), temp("home")->NativePath()) << "dismissed: nothing happens";
  answerMenu("OPEN");
  // The same entry as before, but handed over with the Devices section: the section decides
  // whether a menu appears, not the entry.
  w().mySideBar_RightClick(place("Desktop"), bar().item[1]);
  EXPECT_TRUE(shownMenus.empty()) << "devices have no menu";
  w().mySideBar_RightClick(place("Desktop"), bar().item[2]);
  EXPECT_EQ(shownPath(), temp("home/Desktop")->NativePath());
}

TEST_F(SidebarTest, VolumesKeepTheirEjectPlace) {
  PictureRef canvas = Picture::Create(40, 20, 32);
  ::Graphics g(*canvas);
  auto volume = std::make_shared<SideBarItem>();
  volume->Tag = Variant(std::make_shared<VolumeItem>(temp("home")));
  // Row, position and size are the same in both calls, so only the entry can make the answers
  // differ: true for one whose tag is a volume, false for one from Places.
  EXPECT_TRUE(w().mySideBar_DrawExtendedIcon(volume, 0, g, 20, 2, 16, 16));
  EXPECT_FALSE(w().mySideBar_DrawExtendedIcon(places().item.front(), 0, g, 20, 2, 16, 16));
}

} // namespace
