// File actions on the browser's selection: information panels and their
// cascade, favourites links, quick look, and Move To Trash left to the browser.
#include <gtest/gtest.h>

#include <QWindow>
#include <filesystem>

#include "app/App.h"
#include "app/SharedWindow.h"
#include "app/otherSharedComponents.h"
#include "document/VolumeItem.h"
#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Drives the main window's file commands against a browser filled from temporary folders and
// checks what they leave behind. A test makes photos, picks entries with select(), calls the
// window's method or menu action, then reads the result through panels(), shownFiles() or the
// folder on disk. The list of open panels belongs to FileInfoWindow and not to the fixture, so
// TearDown closes whatever a test left open before the base fixture is taken down.
class FileActions : public MainWindowTest {
protected:
  void TearDown() override {
    // panels() hands back a vector by value, so closing a panel cannot disturb this loop.
    for (FileInfoWindow* panel : panels())
      panel->Close();
    MainWindowTest::TearDown();
  }
  // The open information panels, oldest first.
  static std::vector<FileInfoWindow*> panels() { return FileInfoWindow::Open(); }
  // The browser showing the folder, with the entries of those names selected.
  void select(const std::string& folder, const std::vector<std::string>& names) {
    // Entries exist only once the folder is displayed, so the names are matched afterwards. A name
    // without an entry is passed over silently and gives a smaller selection, not a failure.
    multiViewFileBrowser& b = w().imageBrowser();
    b.DisplayItem(Variant(temp(folder)));
    // Clears first, so that an empty list of names means nothing is selected.
    b.UnselectAll();
    for (int32_t i = 0; i < b.Count(); ++i)
      for (const std::string& n : names)
        if (b.item(i).As<browserItem>()->Name == n)
          b.isItemSelected(i, true);
  }
  // The sidebar's Favorites folder, made as the sidebar makes it.
  static FolderItemRef favoritesFolder() {
    FolderItemRef f = otherSharedComponents::userElementsFolder()->Child("Favorites");
    // Made only when missing, so links already in the folder survive a second call.
    if (!f->Exists())
      f->CreateAsFolder();
    return f;
  }
  // Keeps the order of panels(), so comparing the whole vector checks the order of opening as well
  // as the titles.
  std::vector<std::string> shownFiles() {
    std::vector<std::string> files;
    for (FileInfoWindow* p : panels())
      files.push_back(p->Title());
    return files;
  }
};

TEST_F(FileActions, GetInfoOnThreePhotosCascadesThePanels) {
  makeFolder("pics");
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
    makePhoto(std::string("pics/") + n);
  select("pics", {"a.jpg", "b.jpg", "c.jpg"});
  EXPECT_TRUE(w()._FileGetInfo_Action());
  const auto open = panels();
  ASSERT_EQ(open.size(), 3u);
  // Each panel is measured from the one before it: the third stands 20 right of and 20 below the
  // first.
  for (size_t i = 1; i < open.size(); ++i) {
    EXPECT_EQ(open[i]->Left(), open[i - 1]->Left() + 10) << i;
    EXPECT_EQ(open[i]->Top(), open[i - 1]->Top() + 10) << i;
  }
}

TEST_F(FileActions, InspectorsFloatOverTheWindowWhereItIs) {
  // Moves the window away from the screen's origin. A floating window's centre must then lie
  // within x 300 to 1099 and y 160 to 759, which one opened at the corner would miss.
  w().setGeometry(300, 160, 800, 600);
  makeFolder("pics");
  for (const char* n : {"a.jpg", "b.jpg"})
    makePhoto(std::string("pics/") + n);
  select("pics", {"a.jpg", "b.jpg"});
  w().GetInfoMethod();
  const auto open = panels();
  ASSERT_EQ(open.size(), 2u);
  QuickLookWindow& look = QuickLookWindow::Instance();
  look.DisplayFile(Variant(temp("pics/a.jpg")), false, "");
  look.Show();
  // The element type is spelled out because the two pointers have different classes and a plain
  // braced list could not deduce a common one.
  for (Window* floating : std::initializer_list<Window*>{open[0], &look}) {
    SCOPED_TRACE(floating->Title());
    EXPECT_TRUE(w().geometry().contains(floating->geometry().center()))
        << "opens over the window, not at the screen's corner";
    // Qt gives a null handle until the native window exists, and the next check goes through it.
    ASSERT_TRUE(floating->windowHandle());
    EXPECT_EQ(floating->windowHandle()->transientParent(), w().windowHandle());
    EXPECT_EQ(floating->windowType(), Qt::Tool);
  }
  EXPECT_EQ(open[1]->Left(), open[0]->Left() + 10);
  EXPECT_EQ(open[1]->Top(), open[0]->Top() + 10);
  // TearDown closes information panels only, so the shared Quick Look window has to be closed
  // here.
  look.Close();
}

TEST_F(FileActions, AVolumeGetsNoPanelAndDoesNotBreakTheCascade) {
  makeFolder("pics");
  makePhoto("pics/a.jpg");
  makePhoto("pics/b.jpg");
  multiViewFileBrowser& b = w().imageBrowser();
  // The list is built by hand so that a volume can stand ahead of two files; the temporary folder
  // serves as the volume's root.
  auto results = std::make_shared<browserItemCollection>();
  auto volume = std::make_shared<browserItem>();
  volume->Name = "Disk";
  volume->item = Variant(std::make_shared<VolumeItem>(temp("pics")));
  results->AddItem(Variant(volume));
  results->AddItem(Variant(std::make_shared<browserItem>(temp("pics/a.jpg"))));
  results->AddItem(Variant(std::make_shared<browserItem>(temp("pics/b.jpg"))));
  b.DisplayItem(Variant(results));
  b.SelectAll();
  // Makes sure the volume really is selected; otherwise its missing panel would prove nothing.
  ASSERT_EQ(b.SelectedCount(), 3);
  w().GetInfoMethod();
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"a.jpg info", "b.jpg info"}));
  const auto open = panels();
  ASSERT_EQ(open.size(), 2u);
  // The cascade runs between the panels made: b.jpg is one step of 10 from a.jpg, whatever was
  // passed over before them.
  EXPECT_EQ(open[1]->Left(), open[0]->Left() + 10);
  EXPECT_EQ(open[1]->Top(), open[0]->Top() + 10);

  // Add To Favorites passes the volume over as well.
  const FolderItemRef favorites = favoritesFolder();
  w().AddFavoritesMethod();
  // Three entries are selected and two links result.
  EXPECT_EQ(favorites->Count(), 2);
}

TEST_F(FileActions, GetInfoWithNothingSelectedShowsThePlace) {
  makeFolder("pics");
  select("pics", {});
  w().GetInfoMethod();
  EXPECT_EQ(shownFiles(), std::vector<std::string>{"pics info"});
  auto results = std::make_shared<browserItemCollection>();
  w().imageBrowser().DisplayItem(Variant(results));
  // The panel for the folder is still open, so a count of one means this second call added none.
  w().GetInfoMethod();
  EXPECT_EQ(panels().size(), 1u) << "no panel for a collection";
}

TEST_F(FileActions, GetInfoInTheEditorNeedsAFile) {
  inEditor(false, false);
  w().GetInfoMethod();
  EXPECT_TRUE(panels().empty());
  // The same document without a file, now asked about from the layouts pane.
  w().SwapDisplay(2);
  finishSlides();
  w().GetInfoMethod();
  EXPECT_TRUE(panels().empty());
}

TEST_F(FileActions, GetInfoInTheEditorShowsTheDocumentsFile) {
  inEditor(false, true);
  w().GetInfoMethod();
  EXPECT_EQ(shownFiles(), std::vector<std::string>{"Beach.plumPhoto info"});
}

TEST_F(FileActions, FavoritesGetOneLinkPerFileOrFolderAndKeepWhatIsThere) {
  makeFolder("pics/Trips");
  makePhoto("pics/a.jpg");
  select("pics", {"Trips", "a.jpg"});
  const FolderItemRef favorites = favoritesFolder();
  w()._FileAddToFavorites_Action();
  const FolderItemRef trips = favorites->Child("Trips");
  ASSERT_TRUE(trips->IsSymlink());
  // read_symlink returns the stored target without following it, so this compares the link's own
  // text.
  EXPECT_EQ(std::filesystem::read_symlink(trips->path()), temp("pics/Trips")->path());
  EXPECT_TRUE(favorites->Child("a.jpg")->IsSymlink());

  // Again: the links stay as they are and nothing else is made.
  std::filesystem::remove(favorites->Child("a.jpg")->path());
  // Points the link somewhere else, so that a link made anew would show: its target would be
  // pics/a.jpg again. The selection is unchanged, so the second call meets the same two names.
  std::filesystem::create_symlink("/elsewhere", favorites->Child("a.jpg")->path());
  w().AddFavoritesMethod();
  EXPECT_EQ(std::filesystem::read_symlink(favorites->Child("a.jpg")->path()), "/elsewhere");
  EXPECT_EQ(favorites->Count(), 2);
}

TEST_F(FileActions, QuickLookShowsTheFirstSelected) {
  makeFolder("pics");
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
    makePhoto(std::string("pics/") + n);
  select("pics", {"a.jpg", "b.jpg", "c.jpg"});
  w().QuickLookMethod();
  // Asked before Instance(), which can supply a window by itself and would hide that none was
  // opened.
  ASSERT_TRUE(SharedWindow<QuickLookWindow>::Exists());
  // Three photos are selected, yet the view holds one item.
  EXPECT_EQ(QuickLookWindow::Instance().Items().size(), 1u);
  QuickLookWindow::Instance().Close();
}

TEST_F(FileActions, MoveToTrashIsLeftToTheBrowser) {
  // False tells the caller that the window did not handle the command; the browser's own action
  // returns true in the next test.
  EXPECT_FALSE(w()._FileMoveToTrash_Action());
}

TEST_F(FileActions, AfterMoveToTrashTheStatusLineCountsWhatIsLeft) {
  makeFolder("pics");
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
    makePhoto(std::string("pics/") + n);
  multiViewFileBrowser& b = w().imageBrowser();
  b.Mode(0);
  select("pics", {"b.jpg"});
  // rfind from position 0 can match only at the start, so this tests the beginning of the line and
  // leaves the rest of its text free.
  EXPECT_EQ(w().infotext().Text().rfind("1 of 3 selected", 0), 0u) << w().infotext().Text();
  EXPECT_TRUE(b._FileMoveToTrash_Action());
  EXPECT_FALSE(temp("pics/b.jpg")->Exists());
  // Stops here on a wrong count, since the next check reads index 1.
  ASSERT_EQ(b.Count(), 2);
  // Index 1 held b.jpg before the move.
  EXPECT_EQ(b.item(1).As<browserItem>()->Name, "c.jpg") << "the next photo moves up";
  // The selection does not pass to the photo that took over the freed index.
  EXPECT_EQ(b.SelectedCount(), 0);
  EXPECT_EQ(w().infotext().Text().rfind("2 Items", 0), 0u) << w().infotext().Text();
}

} // namespace
