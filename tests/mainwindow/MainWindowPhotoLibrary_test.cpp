// The iPhoto library as a user meets it: a library of our own in the
// Pictures folder, read at the window's start, listed in the sidebar with its
// icons, its albums and events shown in the browser's three views from their
// thumbnails, the place named in the path bar and the status line, and a
// photo opened in the editor by a double-click.
#include <QAbstractItemModel>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <gtest/gtest.h>

#include "sidebar/iPhotoAlbum.h"
#include "sidebar/iPhotoRoll.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "tests/support/PhotoLibrary.h"

namespace {

// How many pixels of image lie within tolerance of colour on every channel.
int pixelsNear(const QImage& image, QRgb colour, int tolerance = 28) {
  int n = 0;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      if (std::abs(qRed(line[x]) - qRed(colour)) <= tolerance &&
          std::abs(qGreen(line[x]) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(line[x]) - qBlue(colour)) <= tolerance)
        ++n;
  }
  return n;
}

const PhotoLibraryPhoto& photoNamed(const std::string& caption) {
  for (const PhotoLibraryPhoto& p : PhotoLibraryPhotos())
    if (caption == p.caption)
      return p;
  throw NilObjectException();
}

class PhotoLibraryTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_FALSE(WritePhotoLibrary(temp("home/Pictures")->NativePath()).empty());
    // The reader finds the library when the window is made.
    reopen();
    ThreadediPhotoReader& reader = w().myIPhotoReader();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return reader.Status == 2 && !reader.PassRunning() && bar().item[0]->Visible; },
        10000))
        << "Status " << reader.Status;
  }
  Sidebar& bar() { return w().mySideBar(); }
  multiViewFileBrowser& browser() { return w().imageBrowser(); }
  int32_t sidebarRow(const std::string& caption) {
    for (int32_t row = 0; row < bar().ListCount(); ++row)
      if (SideBarItemRef entry = bar().RowTag(row); entry && entry->Caption == caption)
        return row;
    return -1;
  }
  // A click on the sidebar row captioned so.
  void choose(const std::string& caption) {
    const int32_t row = sidebarRow(caption);
    ASSERT_GE(row, 0) << caption;
    const int y =
        row * Sidebar::kRowHeight + Sidebar::kRowHeight / 2 - bar().verticalScrollBar()->value();
    QTest::mouseClick(bar().viewport(), Qt::LeftButton, {}, QPoint(60, y));
  }
  std::string nameOf(int32_t i) {
    const Variant e = browser().item(i);
    if (auto photo = e.As<iPhotoItem>())
      return photo->Caption;
    if (auto roll = e.As<iPhotoRoll>())
      return roll->Name;
    return "?";
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < browser().Count(); ++i)
      out.push_back(nameOf(i));
    return out;
  }
  std::vector<std::string> pathCaptions() {
    std::vector<std::string> out;
    for (const SegmentViewPieceRef& piece : w().myPathBar().item)
      out.push_back(piece->Caption);
    return out;
  }
  // The list's row showing name, double-clicked.
  void doubleClickRow(const std::string& name) {
    browser().Mode(1);
    QTreeView& list = browser().listView();
    for (int32_t i = 0; i < browser().Count(); ++i)
      if (nameOf(i) == name) {
        const QPoint at = list.visualRect(list.model()->index(i, 0)).center();
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        return;
      }
    FAIL() << name;
  }
  // What the current view draws of the shown entries (the grid in the icon
  // and column views, the rows in the list view), once the thumbnail pass
  // has made the previews.
  QImage viewPicture() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !browser().imageGetter().Running(); }, 10000));
    QApplication::processEvents();
    if (browser().Mode() == 1)
      return browser().listView().viewport()->grab().toImage();
    return browser().iconView().grab().toImage();
  }
};

TEST_F(PhotoLibraryTest, TheSidebarListsTheEventsAndAlbumsWithTheirIcons) {
  ASSERT_GE(bar().ListIndex(), 0) << "the rows made anew still show the place shown";
  EXPECT_EQ(bar().RowTag(bar().ListIndex())->Caption, "Pictures");
  const SideBarCollection& section = *bar().item[0];
  ASSERT_EQ(section.Count(), 3);
  const char* captions[] = {"Events (3)", "Library (6)", "Best of (2)"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(section.item[size_t(i)]->Caption, captions[i]);
    EXPECT_TRUE(section.item[size_t(i)]->icon) << captions[i] << " has its icon";
    EXPECT_GE(sidebarRow(captions[i]), 0) << captions[i] << " has its row";
  }
}

TEST_F(PhotoLibraryTest, AnAlbumShowsItsPhotosFromTheirThumbnailsInEveryView) {
  choose("Library (6)");
  ASSERT_TRUE(browser().currentView.As<iPhotoAlbum>());
  EXPECT_EQ(names(), (std::vector<std::string>{"Sand & Sea", "Dunes", "Summit", "Lake", "Bridge",
                                               "Market"}));
  EXPECT_EQ(pathCaptions(), std::vector<std::string>{"Library (6)"});
  EXPECT_EQ(w().infotext().Text(), "6 Items");
  EXPECT_EQ(bar().ListIndex(), sidebarRow("Library (6)"));
  for (int32_t mode : {0, 1, 2}) {
    browser().Mode(mode);
    // All six at once in the narrow grid of the column view too.
    if (mode != 1)
      browser().IconSize(48);
    const QImage shown = viewPicture();
    for (const PhotoLibraryPhoto& p : PhotoLibraryPhotos()) {
      EXPECT_GT(pixelsNear(shown, p.thumbnail), 20) << "mode " << mode << ": " << p.caption;
      EXPECT_EQ(pixelsNear(shown, p.original, 12), 0) << "mode " << mode << ": " << p.caption;
    }
  }
  choose("Best of (2)");
  EXPECT_EQ(names(), (std::vector<std::string>{"Summit", "Market"}));
  EXPECT_EQ(pathCaptions(), std::vector<std::string>{"Best of (2)"});
  EXPECT_EQ(w().infotext().Text(), "2 Items");
}

// The list's date of a photo: the moment its library gives, as the cell's
// sort key (year, month, day, hour, minute, second) before the shown text.
TEST_F(PhotoLibraryTest, TheListShowsEachPhotosDateAsItsLibraryCountsIt) {
  ASSERT_FALSE(
      WritePhotoLibrary(temp("home/Pictures")->NativePath(), {0, 59 * 86400.0, 60 * 86400.0, 400e6})
          .empty());
  reopen();
  ThreadediPhotoReader& reader = w().myIPhotoReader();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return reader.Status == 2 && !reader.PassRunning() && bar().item[0]->Visible; },
      10000));
  choose("Library (6)");
  browser().Mode(1);
  ASSERT_EQ(browser().Count(), 6);
  const int column = browser().ColumnPosition(multiViewFileBrowser::kModDate());
  const char* expected[] = {"20010101080000", "20010301080000", "20010301080000", "20130903230640"};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(
        browser().listView().model()->index(row, column).data().toString().left(14).toStdString(),
        expected[row])
        << nameOf(row);
}

TEST_F(PhotoLibraryTest, EventsAreRowsThatOpenAndAPhotoOpensInTheEditor) {
  choose("Events (3)");
  ASSERT_EQ(browser().Count(), 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"Beach Day (2)", "Mountains (2)", "City (2)"}));
  const QAbstractItemModel& rows = *browser().listView().model();
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows.index(i, 1).data().toString(), "iPhoto Event");
    EXPECT_EQ(rows.index(i, 2).data().toString(), "2 2 Items");
  }
  EXPECT_EQ(w().infotext().Text(), "3 Items");
  // An event is drawn with its first photo's thumbnail.
  browser().Mode(0);
  EXPECT_GT(pixelsNear(viewPicture(), photoNamed("Bridge").thumbnail), 20);

  doubleClickRow("Mountains (2)");
  ASSERT_TRUE(browser().currentView.As<iPhotoRoll>());
  EXPECT_EQ(names(), (std::vector<std::string>{"Summit", "Lake"}));
  EXPECT_EQ(pathCaptions(), (std::vector<std::string>{"Events (3)", "Mountains (2)"}));
  EXPECT_EQ(w().infotext().Text(), "2 Items");
  EXPECT_EQ(rows.index(0, 1).data().toString(), "Image");

  doubleClickRow("Lake");
  ASSERT_TRUE(w().HasDocument());
  EXPECT_EQ(w().DisplayPane, 1);
  EXPECT_EQ(w().Document()->Name, "IMG_22");
  EXPECT_EQ(w().Document()->Width(), kPhotoLibraryOriginalWidth)
      << "the original, not the thumbnail";
}

} // namespace
