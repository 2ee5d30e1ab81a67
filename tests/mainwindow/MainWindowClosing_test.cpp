// Closing and quitting with the dialog sink answering, and the crop palette
// following the window's activation.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Preferences.h"
#include "crop/CropEditor.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "uikit/windows/AnimationCore.h"

namespace {

// Drives a main window through close and quit requests and checks which pane stays, what gets
// stored and whether the application ends. A test puts the window into a state with the base
// fixture's helpers, queues its replies in `answers`, triggers the close and then reads `dialogs`,
// `DisplayPane` and the document's counters. Pane 0 is the browser, 1 the editor and 2 print and
// layouts. A quit goes on in posted events, so they have to be run before its outcome is read. The
// last two tests switch the active window and watch the crop palette.
class Closing : public MainWindowTest {
protected:
  // The browser's close, then the quit it leads into.
  void closeInTheBrowser() {
    w().Close();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  // The fallback "(none)" lets a test tell a key that was not written from one that was.
  std::string stored(const char* key) { return Preferences::Value(key, "(none)").StringValue(); }
};

TEST_F(Closing, TheEditorClosesToTheBrowser) {
  auto doc = inEditor(false, true);
  w().Close();
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(w().DisplayPane, 0);
  EXPECT_TRUE(w().isVisible());
  EXPECT_FALSE(w().IsClosed());
}

TEST_F(Closing, AChangedPhotoIsOfferedForSaving) {
  auto doc = inEditor(true, true);
  // The answer has to be in place before `Close`, because the question is asked and answered
  // inside that call.
  answers = {"cancel"};
  w().Close();
  EXPECT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].Message, "Do you want to save the changes you made to the photo Beach?");
  EXPECT_EQ(w().DisplayPane, 1) << "Cancel keeps the editor";
  EXPECT_TRUE(doc->Dirty);

  // "alternate" declines the save: the editor closes and the photo counts as clean, though `saves`
  // stays 0.
  answers = {"alternate"};
  w().Close();
  EXPECT_EQ(w().DisplayPane, 0);
  EXPECT_FALSE(doc->Dirty) << "marked clean, still loaded";
  EXPECT_EQ(doc->saves, 0);
  EXPECT_EQ(processor().Document, doc);
}

TEST_F(Closing, AFailedSaveKeepsTheEditor) {
  auto doc = inEditor(true, true);
  // The save is attempted and counted, but reports failure, so the close must stop as it does for
  // Cancel.
  doc->saveResult = false;
  answers = {"action"};
  w().Close();
  EXPECT_EQ(doc->saves, 1);
  EXPECT_EQ(w().DisplayPane, 1);
  EXPECT_TRUE(doc->Dirty);
}

TEST_F(Closing, PrintAndLayoutsClosesToWhereItCameFrom) {
  for (int32_t from : {0, 1}) {
    w().SwapDisplay(from);
    finishSlides();
    w().SwapDisplay(2);
    finishSlides();
    // Sets `Configured` first; otherwise the check after the close would pass without the close
    // having cleared it.
    w().myCombiner().Configure();
    w().Close();
    EXPECT_EQ(w().DisplayPane, from);
    EXPECT_FALSE(w().myCombiner().Configured);
  }
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(Closing, TheBrowserQuitsAndStoresTheFiveKeys) {
  makeFolder("shown");
  w().imageBrowser().DisplayItem(Variant(temp("shown")));
  w()._ViewIconOnly_Action();
  w()._ViewUseSmallSize_Action();
  RuzUvozoRididiStorage::currentCategory = 4;
  // Taken before the close, as the value the quit has to write.
  const std::string frame = w().Dimensions();
  closeInTheBrowser();
  EXPECT_TRUE(w().IsClosed());
  EXPECT_TRUE(w().QuitDone());
  EXPECT_EQ(App::Instance().QuitCode(), 0);
  EXPECT_EQ(stored("imageBrowser.currentView"), temp("shown")->NativePath());
  EXPECT_EQ(stored("rbToolBar.Mode"), "2");
  EXPECT_EQ(stored("rbToolBar.Size"), "2");
  EXPECT_EQ(stored("MainWindow.Dimensions"), frame);
  EXPECT_EQ(stored("RuzUvozoRididiStorage.currentCategory"), "4");
  EXPECT_EQ(Preferences::lastWrittenValue, "Writing: MainWindow.sidebar.places : True")
      << "the sidebar closes with the window, after the quit's five";
  EXPECT_EQ(AnimationCore::AnimTimer(), nullptr) << "the animation stopped";
}

TEST_F(Closing, APlaceThatIsNoFolderIsStoredAsDefault) {
  // A collection has no folder path to store, unlike the folder shown in the test before.
  w().imageBrowser().DisplayItem(Variant(std::make_shared<browserItemCollection>()));
  closeInTheBrowser();
  EXPECT_EQ(stored("imageBrowser.currentView"), "Default");
}

TEST_F(Closing, AQuitAsksOnceForAChangedPhoto) {
  auto doc = inEditor(true, true);
  answers = {"alternate"};
  App::Instance().FileQuit_Action();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.size(), 1u) << "one run per quit";
  EXPECT_TRUE(w().IsClosed());
  EXPECT_EQ(doc->saves, 0);
}

// The photo's page in print and layouts: the question shows the photo in the
// editor, and a stopped quit goes back to the page.
TEST_F(Closing, CancelOrAFailedSaveStopsTheQuitInTheModeItCameIn) {
  auto doc = inEditor(true, true);
  w().PrintMethod();
  finishSlides();
  ASSERT_EQ(w().DisplayPane, 2);
  answers = {"cancel"};
  App::Instance().FileQuit_Action();
  finishSlides();
  EXPECT_FALSE(w().IsClosed());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(w().DisplayPane, 2) << "back from the editor, where it asked";
  EXPECT_EQ(App::Instance().QuitCode(), -1);
  EXPECT_EQ(stored("rbToolBar.Mode"), "(none)") << "nothing stored";

  // The second attempt asks again and this time tries to save; the failure must stop the quit just
  // as Cancel did.
  doc->saveResult = false;
  answers = {"action"};
  App::Instance().FileQuit_Action();
  EXPECT_FALSE(w().IsClosed());
  EXPECT_EQ(App::Instance().QuitCode(), -1);
  EXPECT_FALSE(w().QuitDone());
}

TEST_F(Closing, TheCropPaletteHidesWhenTheWindowIsDeactivated) {
  activate();
  inEditor(false, true);
  w().CropMethod();
  ASSERT_TRUE(CropEditor::Exists());
  ASSERT_TRUE(CropEditor::Shared().isVisible());
  Window other;
  other.Show();
  QApplication::setActiveWindow(&other);
  QCoreApplication::processEvents();
  EXPECT_FALSE(CropEditor::Shared().isVisible()) << "hidden while the window is inactive";
  // A second `CropMethod` during a pass ends it, which leaves no effect selected.
  w().CropMethod();
  EXPECT_EQ(processor().SelectedEffect(), nullptr);
}

TEST_F(Closing, TheCropPaletteStaysForItsOwnClicks) {
  activate();
  inEditor(false, true);
  // Three passes, because each Apply destroys the palette and the next pass builds another: state
  // left over from one pass would show in the next.
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    w().CropMethod();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CropEditor::Exists());
    // This reference is good until the click on Apply; after it the palette no longer exists.
    CropEditor& palette = CropEditor::Shared();
    EXPECT_TRUE(palette.isVisible()) << "shown as the crop starts";
    QApplication::setActiveWindow(&palette);
    QCoreApplication::processEvents();
    EXPECT_TRUE(palette.isVisible()) << "a click on the palette leaves it shown";
    QTest::mouseClick(&palette.ApplyButton(), Qt::LeftButton);
    EXPECT_FALSE(CropEditor::Exists()) << "one click on Apply ends the crop";
    EXPECT_EQ(processor().SelectedEffect(), nullptr);
    // The palette took the activation, so the main window needs it back before the next pass.
    activate();
  }
}

} // namespace
