// What the user opens in the browser: pictures and documents go to the
// editor, folders, volumes, groups and events are shown, packages and other
// files are handed to the desktop (never run), broken aliases are reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "app/SideBarCollection.h"
#include "app/menus/ToolButtons.h"
#include "app/otherSharedComponents.h"
#include "document/VolumeItem.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Keyboard.h"
#include "sidebar/iPhotoAlbum.h"
#include "sidebar/iPhotoItem.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/EnvScope.h"

namespace fs = std::filesystem;

namespace {

// Hands entries to OpenBrowserItem and checks where each one ends up. A document and DisplayPane
// tell that the editor took it, currentView that the browser shows it, urls that it went to the
// desktop, and dialogs that the user was told something. These records add up during a test, so a
// test that opens several entries clears them before it counts again. The entries are made from
// real files, folders and links in a temporary folder.
class OpenBrowserItem : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    makeFolder("pics");
  }
  void TearDown() override {
    // The library is a static shared by all tests, so one left set would change how the next
    // test's iPhoto library is opened.
    otherSharedComponents::iPhotolibrary = nullptr;
    MainWindowTest::TearDown();
  }
  // The target is stored in the link as given. Callers pass a full path, as a relative one would
  // be looked up from the folder the link lies in.
  FolderItemRef link(const std::string& relative, const std::string& target) {
    fs::create_symlink(target, temp(relative)->path());
    return temp(relative);
  }
  static Variant entry(const FolderItemRef& f) { return Variant(std::make_shared<browserItem>(f)); }
  void open(const Variant& v) { w().OpenBrowserItem(v); }
  // Null when the browser shows something other than a folder, so a caller must check it where
  // that can happen.
  FolderItemRef shownFolder() { return w().imageBrowser().currentView.As<FolderItem>(); }
  // Looks the button up on each call, since a mode switch rebuilds the toolbar. The row shown must
  // contain Rewind, as the result is used unchecked.
  bool rewindEnabled() {
    return ToolButtons::itemViaIdentifier(&w().rbToolBar(), id("Rewind"))->Enabled();
  }
};

TEST_F(OpenBrowserItem, APictureOpensInTheEditorWithRewind) {
  open(entry(makePhoto("pics/Lake.jpg")));
  ASSERT_TRUE(w().HasDocument());
  EXPECT_EQ(w().DisplayPane, 1);
  // The document is named after the file without its ending, Lake for Lake.jpg.
  EXPECT_EQ(w().Document()->Name, "Lake");
  EXPECT_TRUE(rewindEnabled());
  EXPECT_TRUE(dialogs.empty()) << "opening from the browser asks nothing";
}

TEST_F(OpenBrowserItem, AnAliasOpensWhatItStandsFor) {
  makePhoto("pics/Lake.jpg");
  makeFolder("pics/Trips");
  open(entry(link("pics/Lake alias", temp("pics/Lake.jpg")->NativePath())));
  ASSERT_TRUE(w().HasDocument());
  // The name comes from the target, not from the link, which is called "Lake alias".
  EXPECT_EQ(w().Document()->Name, "Lake");

  // The picture has led to the editor, so the window goes back to the browser before the folder is
  // opened.
  w().SwapDisplay(0);
  finishSlides();
  open(entry(link("pics/Trips alias", temp("pics/Trips")->NativePath())));
  ASSERT_NE(shownFolder(), nullptr);
  EXPECT_EQ(shownFolder()->NativePath(), temp("pics/Trips")->NativePath());
}

TEST_F(OpenBrowserItem, ABrokenAliasIsReportedAndNothingElseHappens) {
  // The target does not exist. The message uses the link's own name, as that is what the user
  // sees.
  open(entry(link("pics/Gone", temp("nowhere.jpg")->NativePath())));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "The alias \"Gone\" could not be resolved.");
  EXPECT_EQ(dialogs[0].Explanation, "The original file could not be found at this time.");
  EXPECT_EQ(dialogs[0].ActionButton.Caption, "OK");
  EXPECT_EQ(dialogs[0].Icon, MessageDialog::GraphicCaution);
  EXPECT_FALSE(w().HasDocument());
  EXPECT_TRUE(urls.empty());
}

TEST_F(OpenBrowserItem, ADocumentPackageOpens) {
  PlumoraDocumentRef doc = PlumoraDocument::CreateWithImage(Picture::Create(20, 20, 32), "x");
  ASSERT_TRUE(doc->Save(temp("pics/Beach.plumPhoto")));
  open(entry(temp("pics/Beach.plumPhoto")));
  ASSERT_TRUE(w().HasDocument());
  ASSERT_NE(w().Document()->File, nullptr);
  // The document was created as "x", so this name can only come from the file it was opened from.
  EXPECT_EQ(w().Document()->Name, "Beach");
}

TEST_F(OpenBrowserItem, PackagesAreHandedOnUnlessOptionIsHeld) {
  makeFolder("pics/Tool.app/Contents");
  makeFolder("pics/iPhoto Library/Contents");
  struct Case {
    const char* name;
    bool option;
    bool browsed;
    bool handedOn;
  };
  // An application is handed on, or browsed when Option is held. The iPhoto library without Option
  // is neither browsed nor handed on, and with Option it is browsed like the other.
  for (const Case& c :
       {Case{"Tool.app", false, false, true}, Case{"Tool.app", true, true, false},
        Case{"iPhoto Library", false, false, false}, Case{"iPhoto Library", true, true, false}}) {
    urls.clear();
    // Goes back to the parent folder on each round, so a package still shown from the round before
    // cannot pass as browsed.
    w().imageBrowser().DisplayItem(Variant(temp("pics")));
    // Option is Qt's Alt modifier. It is released right after the call, so it cannot reach the
    // next round.
    Keyboard::SetModifiersForTesting(c.option ? Qt::AltModifier : Qt::NoModifier);
    open(entry(temp(std::string("pics/") + c.name)));
    Keyboard::SetModifiersForTesting(Qt::NoModifier);
    const bool browsed = shownFolder() && shownFolder()->NativePath() ==
                                              temp(std::string("pics/") + c.name)->NativePath();
    EXPECT_EQ(browsed, c.browsed) << c.name << c.option;
    EXPECT_EQ(urls.size(), c.handedOn ? 1u : 0u) << c.name << c.option;
  }
}

TEST_F(OpenBrowserItem, TheIPhotoLibrarySelectsItsSidebarSectionOnceRead) {
  makeFolder("pics/iPhoto Library/Contents");
  // The iPhoto section, collapsed, with its library entry.
  auto section = std::make_shared<SideBarCollection>();
  section->Caption = "IPHOTO";
  auto library = std::make_shared<SideBarItem>();
  library->Caption = "Library";
  section->AddItem(library);
  w().mySideBar().item = {section};
  w().mySideBar().ExpandedItem(0, false);
  SideBarItemRef selected;
  // Replaces the window's own handler, so that the test learns which entry was selected.
  w().mySideBar().itemSelected = [&](const SideBarItemRef& e, bool) { selected = e; };

  open(entry(temp("pics/iPhoto Library")));
  EXPECT_FALSE(w().mySideBar().ExpandedItem(0)) << "nothing while the library is unread";

  // An empty collection is enough: what counts is that the library is no longer null.
  otherSharedComponents::iPhotolibrary = Collection::Create();
  open(entry(temp("pics/iPhoto Library")));
  EXPECT_TRUE(w().mySideBar().ExpandedItem(0));
  // Row 0 is the section and row 1 its library entry, which has a row only once the section is
  // expanded.
  EXPECT_EQ(w().mySideBar().ListIndex(), 1);
  EXPECT_EQ(selected, library) << "the sidebar shows it in the browser";
  EXPECT_TRUE(urls.empty());
}

TEST_F(OpenBrowserItem, OtherFilesGoToTheDesktopAndProgramsAreOnlyShown) {
  const FolderItemRef text = makeFile("pics/notes.txt", "hello");
  open(entry(text));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], text->URLPath());
  EXPECT_FALSE(w().HasDocument());

  urls.clear();
  const FolderItemRef script = makeFile("pics/run.sh", "#!/bin/sh\necho run\n");
  // The script counts as a program through its execute permission; the launcher is one by its
  // kind, without that permission.
  fs::permissions(script->path(), fs::perms::owner_exec, fs::perm_options::add);
  const FolderItemRef launcher = makeFile("pics/app.desktop", "[Desktop Entry]\n");
  // With PATH pointing to a folder that does not exist no file manager can be found. Each attempt
  // to reveal a file then fails and logs a line that can be counted.
  EnvScope noFileManager("PATH", temp("nothing")->NativePath());
  logLines.clear();
  open(entry(script));
  open(entry(launcher));
  EXPECT_TRUE(urls.empty()) << "never run";
  size_t shown = 0;
  // The comparison adds 1 for a matching line and 0 otherwise; two programs must give 2.
  for (const std::string& line : logLines)
    shown += line.find("Unable to show") != std::string::npos;
  EXPECT_EQ(shown, 2u) << "revealed in the file manager (none here)";
}

TEST_F(OpenBrowserItem, PlacesAreShownInTheBrowser) {
  makeFolder("pics/Trips");
  open(entry(temp("pics/Trips")));
  EXPECT_EQ(shownFolder()->NativePath(), temp("pics/Trips")->NativePath());

  auto volume = std::make_shared<browserItem>();
  volume->item = Variant(std::make_shared<VolumeItem>(temp("pics")));
  open(Variant(volume));
  // The browser shows the volume's root folder, not the volume entry.
  EXPECT_EQ(shownFolder()->NativePath(), temp("pics")->NativePath());

  auto results = std::make_shared<browserItemCollection>();
  results->Name = "Results";
  open(Variant(results));
  EXPECT_EQ(w().imageBrowser().currentView.As<browserItemCollection>(), results);

  // An album, an entry holding something else, anything else: nothing.
  const Variant before = w().imageBrowser().currentView;
  open(Variant(std::make_shared<iPhotoAlbum>()));
  auto other = std::make_shared<browserItem>();
  other->item = Variant(7);
  open(Variant(other));
  open(Variant(42));
  // The view is still the results from above, so none of the three changed it.
  EXPECT_EQ(w().imageBrowser().currentView.As<browserItemCollection>(), results);
  EXPECT_FALSE(w().HasDocument());
}

TEST_F(OpenBrowserItem, AnIPhotoPhotoOpensItsFile) {
  auto photo = std::make_shared<iPhotoItem>();
  // The photo is found by the path it carries, not by a browser entry.
  photo->ImagePath = makePhoto("pics/Dune.jpg")->NativePath();
  open(Variant(photo));
  ASSERT_TRUE(w().HasDocument());
  EXPECT_EQ(w().Document()->Name, "Dune");

  auto lost = std::make_shared<iPhotoItem>();
  lost->ImagePath = temp("pics/gone.jpg")->NativePath();
  PlumoraDocumentRef kept = w().Document();
  open(Variant(lost));
  // A photo whose file is missing must leave the open document in place.
  EXPECT_EQ(w().Document(), kept);
}

TEST_F(OpenBrowserItem, ShowOriginalShowsTheTargetsFolderWithTheTargetSelected) {
  makeFolder("pics/Trips");
  makePhoto("pics/Trips/Lake.jpg");
  link("pics/Lake alias", temp("pics/Trips/Lake.jpg")->NativePath());
  multiViewFileBrowser& b = w().imageBrowser();
  b.DisplayItem(Variant(temp("pics")));
  // The entry is looked for by name, so the test does not depend on the order of the listing.
  for (int32_t i = 0; i < b.Count(); ++i)
    if (b.item(i).As<browserItem>()->Name == "Lake alias")
      b.ListIndex(i);
  ASSERT_EQ(b.SelectedCount(), 1);
  EXPECT_TRUE(w()._FileShowOriginal_Action());
  EXPECT_EQ(shownFolder()->NativePath(), temp("pics/Trips")->NativePath());
  ASSERT_EQ(b.SelectedCount(), 1);
  // The original is selected under its own name in its own folder, so both the view and the
  // selection have changed.
  EXPECT_EQ(b.SelectedItem(0).As<browserItem>()->Name, "Lake.jpg");

  inEditor(false);
  // False passes the command on, as the editor has no selected alias to follow.
  EXPECT_FALSE(w()._FileShowOriginal_Action()) << "only in the browser";
}

} // namespace
