// Opening: the first run's defaults, what the last run stored, a folder that
// cannot be shown, and the saved frame's limits.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/menus/ToolButtons.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Checks what the main window looks like right after it opens, from a first run to stored values
// it cannot use. A test prepares folders under the temporary home, sets Preferences or App's
// StartFolder, calls reopen() and only then reads the window through w(). That order matters,
// because the stored values take effect when the window opens. Folders are compared by their
// native paths.
class Opening : public MainWindowTest {};

TEST_F(Opening, TheFirstRunShowsThePicturesFolderWithTheDefaults) {
  makeFolder("home/Pictures");
  makeFile("home/Pictures/a.jpg");
  // A value other than the default, so that the 0 expected below shows that opening set it.
  RuzUvozoRididiStorage::currentCategory = 5;
  reopen();
  MainWindow& m = w();
  EXPECT_TRUE(m.isVisible());
  EXPECT_FALSE(m.updating);
  EXPECT_TRUE(App::Instance().MainWindowOpen);
  EXPECT_EQ(m.DisplayPane, 0);
  EXPECT_EQ(m.imageBrowser().Mode(), 0);
  EXPECT_EQ(m.imageBrowser().IconSize(), 128);
  EXPECT_EQ(m.iconSize().value(), 128);
  EXPECT_EQ(m.iconSize().Minimum, 16) << "the icons' range";
  EXPECT_EQ(m.iconSize().Maximum, 256);
  EXPECT_TRUE(m.imageBrowser().AllowMultiSelect());
  auto shown = m.imageBrowser().currentView.As<FolderItem>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->NativePath(), temp("home/Pictures")->NativePath());
  EXPECT_EQ(m.myPathBar().item.back()->Caption, "Pictures");
  EXPECT_EQ(ToolButtons::DisplayMode(&m.rbToolBar()), 0);
  EXPECT_EQ(ToolButtons::DisplaySize(&m.rbToolBar()), 0);
  EXPECT_EQ(RuzUvozoRididiStorage::currentCategory, 0);
  EXPECT_TRUE(m.PreviewTitle().Segment[0]->Selected) << "the styles bar shown";
  // The editor is not the pane on show, so isVisible() would be false either way. isVisibleTo asks
  // whether the slider would show once EditorSeat does.
  EXPECT_TRUE(m.styleSlider().isVisibleTo(&m.EditorSeat()));
  EXPECT_FALSE(m.PreviewTitle().Segment[3]->Selected) << "the effect panel hidden";
  EXPECT_EQ(m.ContentWidth(), 800);
  EXPECT_EQ(m.ContentHeight(), 600);
  EXPECT_EQ(m.BlendMode().ListCount(), 16);
  EXPECT_EQ(m.BlendMode().ListIndex(), 0);
  // The processor, the display, the effect editor and the scroll bars find one another through
  // these pointers, so each must refer to this window's own parts.
  EXPECT_EQ(m.myProcessor().myDisplay, &m.MyDisplay());
  EXPECT_EQ(m.myProcessor().myEffectEditor, &m.AdvancedPanel());
  EXPECT_EQ(m.MyDisplay().myProcessor, &m.myProcessor());
  EXPECT_EQ(m.AdvancedPanel().myScrollBar, &m.EffectScrollbar());
  EXPECT_EQ(m.myStylesBar().myScrollBar, &m.styleSlider());
  EXPECT_EQ(m.infotext().parentWidget(), m.centralWidget()) << "the status line of every mode";
  // a.jpg is the one item. Only the beginning is compared, since the free space differs from
  // machine to machine.
  EXPECT_EQ(m.infotext().Text().rfind("1 Item, ", 0), 0u) << "then the free space";
  EXPECT_FALSE(m.MenuBarItem("ShareAddtoAperture")->Visible);
}

TEST_F(Opening, BringsBackWhatTheLastRunStored) {
  makeFolder("kept");
  // The list view's large rows.
  Preferences::Value("imageBrowser.IconSize") = 1;
  Preferences::Value("imageBrowser.mode") = 1;
  Preferences::Value("imageBrowser.currentView") = temp("kept")->NativePath();
  Preferences::Value("rbToolBar.Mode") = 2;
  Preferences::Value("rbToolBar.Size") = 2;
  Preferences::Value("RuzUvozoRididiStorage.currentCategory") = 3;
  Preferences::Value("MainWindow.myStylesBar.visible") = false;
  Preferences::Value("MainWindow.AdvancedPanel.Visible") = true;
  // Left, top, width and height. This size lies inside the limits, so it comes back unchanged.
  Preferences::Value("MainWindow.Dimensions") = "100 150 700 500";
  reopen();
  MainWindow& m = w();
  EXPECT_EQ(m.imageBrowser().Mode(), 1);
  EXPECT_EQ(m.iconSize().Maximum, 1);
  EXPECT_EQ(m.iconSize().value(), 1);
  EXPECT_EQ(m.imageBrowser().IconSize(), 1);
  EXPECT_EQ(m.imageBrowser().currentView.As<FolderItem>()->NativePath(),
            temp("kept")->NativePath());
  EXPECT_EQ(ToolButtons::DisplayMode(&m.rbToolBar()), 2);
  EXPECT_EQ(ToolButtons::DisplaySize(&m.rbToolBar()), 2);
  EXPECT_EQ(RuzUvozoRididiStorage::currentCategory, 3);
  EXPECT_FALSE(m.styleSlider().isVisibleTo(&m.EditorSeat())) << "the styles bar hidden";
  EXPECT_TRUE(m.PreviewTitle().Segment[3]->Selected);
  EXPECT_EQ(m.Dimensions(), "100 150 700 500");
}

TEST_F(Opening, TheFolderTheStartWasGivenIsShownInPlaceOfTheLastOne) {
  makeFolder("kept");
  makeFolder("given");
  makeFile("given/a.jpg");
  makeFile("given/b.jpg");
  // A stored folder and a given one are both present and both exist, so the result shows which of
  // them wins.
  Preferences::Value("imageBrowser.currentView") = temp("kept")->NativePath();
  App::Instance().StartFolder = temp("given");
  reopen();
  MainWindow& m = w();
  // Taking the folder also clears it, so a window opened later does not show it again.
  EXPECT_EQ(App::Instance().StartFolder, nullptr) << "taken";
  auto shown = m.imageBrowser().currentView.As<FolderItem>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->NativePath(), temp("given")->NativePath());
  EXPECT_EQ(m.imageBrowser().Count(), 2);
  EXPECT_EQ(m.myPathBar().item.back()->Caption, "given");
}

TEST_F(Opening, AFrameAtTheSizeLimitsKeepsTheDesignedSize) {
  // With no frame stored yet, this opening yields the designed size that the later ones are
  // measured against.
  reopen();
  const int designedWidth = w().Width(), designedHeight = w().Height();
  Preferences::Value("MainWindow.Dimensions") = "100 150 400 300";
  reopen();
  EXPECT_EQ(w().Width(), designedWidth) << "the minimum itself is not applied";
  EXPECT_EQ(w().Height(), designedHeight);
  EXPECT_EQ(w().Left(), 100);
  // Width and height are judged separately: 32000 is refused and the designed width stays, while
  // 420 is applied.
  Preferences::Value("MainWindow.Dimensions") = "100 150 32000 420";
  reopen();
  EXPECT_EQ(w().Width(), designedWidth);
  EXPECT_EQ(w().Height(), 420);
}

TEST_F(Opening, NoStoredFolderFallsBackToDocumentsThenTheDesktop) {
  // The word "Default", an empty text and blanks alone all count as no stored folder. This test
  // makes no Pictures folder, so the search goes on to Documents.
  for (const char* stored : {"Default", "", "   "}) {
    makeFolder("home/Documents");
    Preferences::Value("imageBrowser.currentView") = std::string(stored);
    reopen();
    auto shown = w().imageBrowser().currentView.As<FolderItem>();
    ASSERT_NE(shown, nullptr) << stored;
    EXPECT_EQ(shown->NativePath(), temp("home/Documents")->NativePath());
  }
}

TEST_F(Opening, WithoutPicturesDocumentsOrDesktopTheHomeIsShown) {
  // Nothing was made under the home folder, so the last resort is the home itself, and the path
  // bar ends with it.
  reopen();
  auto shown = w().imageBrowser().currentView.As<FolderItem>();
  ASSERT_NE(shown, nullptr) << "never a blank browser";
  EXPECT_EQ(shown->NativePath(), temp("home")->NativePath());
  ASSERT_FALSE(w().myPathBar().item.empty());
  EXPECT_EQ(w().myPathBar().item.back()->Caption, "home");
  EXPECT_EQ(w().DisplayPane, 0);
}

TEST_F(Opening, AnUnreadableStoredFolderStillOpensTheWindow) {
  makeFile("locked/a.jpg");
  const std::string path = temp("locked")->NativePath();
  Preferences::Value("imageBrowser.currentView") = path;
  // Static, so that the access check below can read it without a capture. It is assigned
  // separately because a static is initialised only once.
  static std::string lockedPath;
  lockedPath = path;
  // Refuses exactly this one path and allows any other. The folder therefore exists but cannot be
  // read, which differs from a stored folder that is gone.
  FolderItem::SetAccessCheckForTesting(
      [](const std::filesystem::path& p, int) { return p.string() != lockedPath; });
  reopen();
  EXPECT_TRUE(w().isVisible());
  EXPECT_EQ(w().DisplayPane, 0);
}

} // namespace
