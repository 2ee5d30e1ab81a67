// The path bar's entries and back and forward steps as the window answers
// them, the path shown for each new place, the divider between sidebar and
// browser with its limits, and the layouts editor's call for the browser.
#include <QTest>
#include <gtest/gtest.h>

#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

// Drives the main window through its browser, its path bar handlers and its sidebar divider, then
// checks what is shown and what is reported as a new place. The tests read rw().paths, which grows
// when a place is shown as new, and clear it after a setup step whose entries must not count.
// dragDivider turns x positions in the browser seat into mouse events on the divider.
class PathBarTest : public PathRecordingTest {
protected:
  std::string shownPath() {
    auto f = w().imageBrowser().currentView.As<FolderItem>();
    return f ? f->NativePath() : "(none)";
  }
  // The divider held and moved to x in the browser seat.
  void dragDivider(int fromX, int toX) {
    ifkSplitter& d = w().sourceDivider();
    const QWidget& seat = w().BrowserSeat();
    // Each point is mapped at the moment of its event, because the move may already have shifted
    // the divider and with it the origin of its own coordinates.
    QTest::mousePress(&d, Qt::LeftButton, {}, d.mapFrom(&seat, QPoint(fromX, 100)));
    QTest::mouseMove(&d, d.mapFrom(&seat, QPoint(toX, 100)));
    QTest::mouseRelease(&d, Qt::LeftButton, {}, d.mapFrom(&seat, QPoint(toX, 100)));
  }
};

TEST_F(PathBarTest, EveryNewPlaceShowsItsPathWithTheFormerScrollPosition) {
  makeFolder("a/b");
  w().imageBrowser().DisplayItem(Variant(temp("a")));
  w().imageBrowser().DisplayItem(Variant(temp("a/b")));
  ASSERT_EQ(rw().paths.size(), 2u);
  EXPECT_EQ(rw().paths[1].place.As<FolderItem>()->NativePath(), temp("a/b")->NativePath());
  EXPECT_FALSE(rw().paths[1].noHistory);
  w().updating = true;
  w().imageBrowser().DisplayItem(Variant(temp("a")));
  w().updating = false;
  EXPECT_EQ(rw().paths.size(), 2u) << "the window's own showing records nothing";
}

TEST_F(PathBarTest, AnEntryShowsItsPlace) {
  makeFolder("a/b");
  w().imageBrowser().DisplayItem(Variant(temp("a/b")));
  rw().paths.clear();
  auto piece = std::make_shared<SegmentViewPiece>();
  // The entry stands for its place through Tag alone; no caption is set.
  piece->Tag = Variant(temp("a"));
  w().myPathBar_Action(piece);
  EXPECT_EQ(shownPath(), temp("a")->NativePath());
  ASSERT_EQ(rw().paths.size(), 1u) << "a new place, recorded as any other";
  EXPECT_FALSE(rw().paths[0].noHistory);
}

TEST_F(PathBarTest, BackAndForwardShowThePlaceWithoutRecordingIt) {
  for (int i = 0; i < 60; ++i)
    makeFile("many/" + std::to_string(100 + i) + ".jpg");
  makeFolder("few");
  for (int32_t mode : {0, 1}) {
    w().imageBrowser().Mode(mode);
    // Both rounds start from few, so that many is a real change of place in either mode.
    w().imageBrowser().DisplayItem(Variant(temp("few")));
    rw().paths.clear();
    w().myPathBar_NavButtonClicked(Variant(temp("many")), 7);
    EXPECT_EQ(shownPath(), temp("many")->NativePath());
    EXPECT_EQ(w().imageBrowser().ScrollPosition(), 7) << "mode " << mode;
    EXPECT_EQ(w().myPathBar_GetCurrentScrollPosition(), 7);
    EXPECT_FALSE(w().updating);
    EXPECT_TRUE(rw().paths.empty());
  }
}

TEST_F(PathBarTest, TheDividerKeepsTheSidebarAndTheBrowserWide) {
  ifkSplitter& d = w().sourceDivider();
  const int left = d.Left();
  const int sidebar = w().mySideBar().width(), browser = w().imageBrowser().width();
  dragDivider(d.x() + 5, d.x() + 45);
  EXPECT_EQ(d.Left(), left + 40);
  EXPECT_EQ(w().mySideBar().width(), sidebar + 40);
  EXPECT_EQ(w().imageBrowser().width(), browser - 40);
  EXPECT_EQ(w().Rectangle3().width(), browser - 40);
  // Held 5 pixels inside and dropped at 20, the divider would land at 15; the limit stops it at
  // 137.
  dragDivider(d.x() + 5, 20);
  EXPECT_EQ(d.Left(), 137) << "the left limit";
  EXPECT_EQ(w().mySideBar().width(), 139);
  dragDivider(d.x() + 5, 5000);
  EXPECT_EQ(w().imageBrowser().width(), MainWindow::kLeastBrowserWidth) << "the right limit";
  EXPECT_EQ(d.Style, 1) << "drawn by nothing but the cursor";
}

TEST_F(PathBarTest, TheRightLimitFollowsTheWindowsWidth) {
  // The least browser width is the same in the wider window, so the divider must be able to travel
  // further right than before.
  w().resize(w().width() + 300, w().height());
  ifkSplitter& d = w().sourceDivider();
  dragDivider(d.x() + 5, 5000);
  EXPECT_EQ(w().imageBrowser().width(), MainWindow::kLeastBrowserWidth);
}

TEST_F(PathBarTest, TheLayoutsEditorCallsTheBrowser) {
  w().SwapDisplay(2);
  // The slide is run to its end first, so that pane 0 below comes from ShowBrowser.
  finishSlides();
  w().myCombiner().ShowBrowser();
  EXPECT_EQ(w().DisplayPane, 0);
}

} // namespace
