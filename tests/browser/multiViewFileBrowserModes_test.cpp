/*
 * Drives a multiViewFileBrowser through its three modes, 0 for icons, 1 for the list and 2 for
 * columns, and checks layout, scrolling, sizes, stored settings and the column preview. Most tests
 * fill a temporary folder, take the browser from the fixture, show the folder with DisplayItem and
 * read the state back through accessors. The preview arrives in two steps. Selecting a row builds
 * the text lines in previewDisplayData, and the picture turns up later in
 * previewImageFile()->Image[0], so those tests wait for PreviewMade or poll. A spy is created
 * before the selection it watches, or the signal could be missed.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/Preferences.h"
#include "document/PlumoraDocument.h"
#include "platform/framework/WaitGuard.h"
#include "tests/browser/BrowserTestSupport.h"
#include "thumbnails/HelperDecoder.h"

namespace {

class BrowserModes : public BrowserTest {};

TEST_F(BrowserModes, ColumnsLayOutFromTheDivider) {
  multiViewFileBrowser& b = browser();
  ASSERT_EQ(b.splitterControl().Position(), 194);
  QSignalSpy modes(&b, &multiViewFileBrowser::modeChanged);
  b.Mode(2);
  // The positions follow from the divider at 194. The icon view ends 11 pixels before it, at 183,
  // the 16 pixel scrollbar fills 183 to 199, and the preview takes the rest of the 600 pixels,
  // 401.
  EXPECT_EQ(b.iconView().x() + b.iconView().width(), 183);
  EXPECT_EQ(b.iconViewScrollbar().x(), 183);
  EXPECT_EQ(b.previewCanvasControl().x(), 199);
  EXPECT_EQ(b.previewCanvasControl().width(), 600 - 199);
  EXPECT_TRUE(b.hAlignColumns);
  EXPECT_EQ(modes.count(), 1);
  // Widening widens only the preview.
  b.resize(700, 400);
  EXPECT_EQ(b.iconView().width(), 183);
  EXPECT_EQ(b.previewCanvasControl().width(), 700 - 199);

  b.Mode(0);
  // Outside the column mode the divider and preview are parked out of sight, not hidden. The
  // divider spans -20 to -10, above the top edge, and the preview starts at the browser's right
  // edge. The scrollbar then follows that edge, 16 pixels in.
  EXPECT_EQ(b.splitterControl().y(), -20);
  EXPECT_EQ(b.splitterControl().height(), 10);
  EXPECT_EQ(b.previewCanvasControl().x(), 700);
  EXPECT_EQ(b.iconViewScrollbar().x(), 700 - 16);
  EXPECT_FALSE(b.hAlignColumns);
  b.resize(800, 400);
  EXPECT_EQ(b.iconViewScrollbar().x(), 800 - 16);
  // The divider's place survives the trip through mode 0 and a resize, so the preview is back at
  // 194 + 5 = 199.
  b.Mode(2);
  EXPECT_EQ(b.previewCanvasControl().x(), 199);
}

TEST_F(BrowserModes, ANewPlaceStartsAtItsTopAndTheSamePlaceShownAgainKeepsItsPosition) {
  FolderItemRef outer = folder("outer");
  FolderItemRef inner = folder("outer/inner");
  // Eighty files in each folder make the content taller than the view in all three modes. Numbers
  // from 100 up keep the names equally long, so they sort in the order they were made.
  for (int i = 0; i < 80; ++i) {
    file("outer/o" + std::to_string(100 + i));
    file("outer/inner/i" + std::to_string(100 + i));
  }
  multiViewFileBrowser& b = browser();
  for (int32_t mode : {0, 1, 2}) {
    b.Mode(mode);
    b.DisplayItem(Variant(outer));
    b.ScrollPosition(30);
    // The position is read back and not assumed to be 30, because a mode may settle on another
    // value. The check for more than 0 keeps the comparisons below from passing on a view that
    // never scrolled.
    const int32_t scrolled = b.ScrollPosition();
    ASSERT_GT(scrolled, 0) << "mode " << mode;
    b.ReloadCurrentView();
    EXPECT_EQ(b.ScrollPosition(), scrolled) << "mode " << mode;
    // As a double-click opens it.
    b.DisplayItem(Variant(std::make_shared<browserItem>(inner)));
    EXPECT_EQ(b.ScrollPosition(), 0) << "mode " << mode;
    // Grabbing forces a paint, which must not bring back the old position.
    b.iconView().grab();
    EXPECT_EQ(b.ScrollPosition(), 0) << "mode " << mode << ", drawn";
  }
  // Mode 0 is left scrolled in the outer folder and the inner one is opened in mode 1. Coming back
  // must not restore an offset that belonged to the outer folder.
  b.Mode(0);
  b.DisplayItem(Variant(outer));
  b.ScrollPosition(30);
  b.Mode(1);
  b.DisplayItem(Variant(inner));
  b.Mode(0);
  EXPECT_EQ(b.ScrollPosition(), 0) << "the other views start at the top too";
}

TEST_F(BrowserModes, TheDividerLeavesThePreviewAHundredPixels) {
  multiViewFileBrowser& b = browser();
  b.splitterControl().Position(560);
  b.Mode(2);
  // The preview starts 5 pixels after the divider, so 100 pixels for it put the divider at most at
  // width - 105. The wanted 560 is pulled back to 495, and the narrower window pulls it on to 295.
  EXPECT_EQ(b.splitterControl().Position(), 600 - 105);
  EXPECT_EQ(b.previewCanvasControl().width(), 100);
  b.resize(400, 400);
  EXPECT_EQ(b.splitterControl().Position(), 400 - 105);
  EXPECT_EQ(b.previewCanvasControl().x(), 400 - 100);
  EXPECT_EQ(b.previewCanvasControl().width(), 100);
  EXPECT_EQ(b.iconView().width(), 400 - 105 - 11);
}

TEST_F(BrowserModes, EachModeKeepsItsOwnSize) {
  multiViewFileBrowser& b = browser();
  b.IconSize(128);
  b.Mode(1);
  // Setting 128 in mode 0 leaves mode 1 at its own 0. The list's icon size runs only up to 1,
  // while mode 0 takes 16 to 256, so one shared value could not serve both.
  EXPECT_EQ(b.IconSize(), 0);
  EXPECT_EQ(b.maxIconSize(), 1);
  b.IconSize(1);
  b.TextSize(12);
  b.Mode(0);
  EXPECT_EQ(b.IconSize(), 128);
  EXPECT_EQ(b.TextSize(), 0);
  EXPECT_EQ(b.minIconSize(), 16);
  EXPECT_EQ(b.maxIconSize(), 256);
  b.Mode(1);
  EXPECT_EQ(b.IconSize(), 1);
  EXPECT_EQ(b.pagePanel().currentIndex(), 1);
}

struct StoredDivider {
  // The preference found at start, and the divider position expected from it.
  int stored, opened;
};

class DividerPreference : public BrowserTest,
                          public ::testing::WithParamInterface<StoredDivider> {};

TEST_P(DividerPreference, OpensAtTheStoredPositionAndStoresItAgain) {
  // 194 is the default, so that case leaves the preference unset and tests the start without one.
  // The value has to be written before browser() is called.
  if (GetParam().stored != 194)
    Preferences::Value("multiViewFileBrowser.splitter") = Variant(GetParam().stored);
  multiViewFileBrowser& b = browser();
  EXPECT_EQ(b.splitterControl().Position(), GetParam().opened);
  // The fallback of -1 matches no expected position, so the check passes only if the browser has
  // written the preference itself. A stored -30 is raised to 0 and saved as 0.
  EXPECT_EQ(Preferences::Value("multiViewFileBrowser.splitter", Variant(-1)).IntegerValue(),
            GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Stored, DividerPreference,
                         ::testing::Values(StoredDivider{194, 194}, StoredDivider{-30, 0}));

TEST_F(BrowserModes, InformationLinesAreShownWithoutAPreference) {
  EXPECT_TRUE(browser().PreviewDisplayMetaData);
}

// ---- Column preview

struct Placement {
  // W and H are the size of the preview area, iw and ih that of the picture.
  int W, H, iw, ih;
  // Whether information lines are shown with the picture, which moves it up to leave them room.
  bool lines;
  // The rectangle the picture should be drawn in, within the preview area.
  QRect at;
};

class PreviewPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(PreviewPlacement, PictureIsFittedAndCentred) {
  const Placement p = GetParam();
  const auto at = multiViewFileBrowser::PreviewPlacement(p.W, p.H, p.iw, p.ih, p.lines);
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, p.at);
}

// Margins of 20 leave 360 of 400 pixels, so 720 x 400 is halved to 360 x 200. With lines, the top
// lies 0.65 of the drawn height above the middle: 300 - 130 = 170, against 195 without them. The
// tall picture stops at 400 high, where 280 - 260 just keeps the top margin of 20. The last case
// shows that a small picture is enlarged, 16 to 360.
INSTANTIATE_TEST_SUITE_P(Pictures, PreviewPlacement,
                         ::testing::Values(Placement{400, 600, 720, 400, true, {20, 170, 360, 200}},
                                           Placement{
                                               400, 600, 720, 400, false, {20, 195, 360, 200}},
                                           Placement{400, 560, 200, 1000, true, {160, 20, 80, 400}},
                                           Placement{400, 600, 16, 16, true, {20, 66, 360, 360}}));

TEST(PreviewRoom, NoRoomOrNoPictureDrawsNoPicture) {
  // Two margins of 20 use up a width of 40. That case and a picture without width both give no
  // rectangle at all, so a caller has to test the result before using it.
  EXPECT_FALSE(multiViewFileBrowser::PreviewPlacement(40, 600, 10, 10, true));
  EXPECT_FALSE(multiViewFileBrowser::PreviewPlacement(400, 600, 0, 10, true));
}

TEST(PreviewText, TitleAndLineSizes) {
  const double title = std::sqrt(400.0 * 600.0) / 30;
  EXPECT_NEAR(title, 16.33, 0.01);
  EXPECT_NEAR(title * 0.66, 10.78, 0.01);
}

class ColumnPreview : public BrowserTest {
protected:
  multiViewFileBrowser& columns() {
    multiViewFileBrowser& b = browser();
    // With the divider at 194 the preview starts at 199, and 599 - 199 gives the 400.
    b.resize(599, 600); // preview 400 x 600
    b.Mode(2);
    return b;
  }
};

TEST_F(ColumnPreview, GradientRunsFromTopToBottom) {
  multiViewFileBrowser& b = columns();
  ASSERT_EQ(b.previewCanvasControl().width(), 400);
  const QImage shot = b.previewCanvasControl().grab().toImage();
  // Nothing is selected, so the canvas shows its bare background. The small tolerances allow for
  // rounding in the gradient.
  const QColor top = shot.pixelColor(shot.width() - 2, 0);
  const QColor bottom = shot.pixelColor(shot.width() - 2, shot.height() - 1);
  EXPECT_LE(top.red(), 5);
  EXPECT_NEAR(bottom.red(), 0x50, 3);
  EXPECT_NEAR(bottom.blue(), 0x60, 3);
}

TEST_F(ColumnPreview, ToggleHitEdges) {
  multiViewFileBrowser& b = columns();
  const int h = b.previewCanvasControl().height();
  struct Press {
    int x, y;
    bool toggles;
  };
  // The edges belong to the target: x = 16 hits and 15 misses, and y hits from h - 32 to h - 16.
  // Each miss lies one pixel outside.
  const Press presses[] = {{16, h - 32, true},
                           {16, h - 16, true},
                           {15, h - 32, false},
                           {16, h - 33, false},
                           {16, h - 15, false}};
  for (const Press& p : presses) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    // Read again for each press, since a hit changes the flag for the presses after it.
    const bool before = b.PreviewDisplayMetaData;
    ticks += 100;
    QTest::mouseClick(&b.previewCanvasControl(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
    EXPECT_EQ(b.PreviewDisplayMetaData != before, p.toggles);
  }
  EXPECT_EQ(Preferences::Value("PreviewDisplayMetaData", Variant(true)).BooleanValue(),
            b.PreviewDisplayMetaData);
}

// The preview's picture is decoded by a helper and comes when it is made: a
// file that crashes it (a test hook of the helper) shows its icon with its
// lines, and the next file has its picture again.
TEST_F(ColumnPreview, AFileThatCrashesThePreviewsDecoderShowsItsIcon) {
  ::setenv("PD_THUMBNAILER_TEST_FAULTS", "1", 1);
  FolderItemRef place = folder("faulty");
  jpeg("faulty/crash-here.jpg", 640, 480);
  jpeg("faulty/fine.jpg", 1600, 1200);
  multiViewFileBrowser& b = columns();
  b.DisplayItem(Variant(place));
  QSignalSpy made(&b.imageGetter(), &browserThumbnailGetter::PreviewMade);
  // Rows are sorted by name, so crash-here.jpg is row 0 and fine.jpg row 1.
  b.isItemSelected(0, true);
  ASSERT_TRUE(b.previewImageFile());
  EXPECT_EQ(b.previewDisplayData()[0], "crash-here.jpg");
  // The pixel size is in the lines before any decoding is done, so even a file whose decoder
  // crashes reports it.
  EXPECT_NE(b.previewDisplayData()[1].find("(640 x 480)"), std::string::npos);
  EXPECT_FALSE(b.previewImageFile()->Image[0]) << "the picture is made meanwhile";
  ASSERT_TRUE(made.wait(10000));
  ASSERT_TRUE(b.previewImageFile()->Image[0]) << "no icon";
  // The width tells the two outcomes apart: an icon is at most 512 wide, while the 1600 pixel
  // photo below comes scaled to 1024.
  EXPECT_LE(b.previewImageFile()->Image[0]->Width(), 512);
  b.ListIndex(1);
  ASSERT_TRUE(made.wait(10000));
  ASSERT_TRUE(b.previewImageFile());
  ASSERT_TRUE(b.previewImageFile()->Image[0]);
  EXPECT_EQ(b.previewImageFile()->Image[0]->Width(), 1024);
  ::unsetenv("PD_THUMBNAILER_TEST_FAULTS");
}

TEST_F(ColumnPreview, ReportsOfAnImageAFolderAndAVolume) {
  FolderItemRef place = folder("report");
  jpeg("report/shot.jpg", 640, 480);
  folder("report/sub");
  multiViewFileBrowser& b = columns();
  b.DisplayItem(Variant(place));
  QSignalSpy changed(&b, &multiViewFileBrowser::SelectionChanged);
  QSignalSpy made(&b.imageGetter(), &browserThumbnailGetter::PreviewMade);
  b.isItemSelected(0, true);
  EXPECT_EQ(changed.count(), 1);
  ASSERT_TRUE(b.previewImageFile());
  ASSERT_GE(b.previewDisplayData().size(), 3u);
  EXPECT_EQ(b.previewDisplayData()[0], "shot.jpg");
  EXPECT_NE(b.previewDisplayData()[1].find("(640 x 480)"), std::string::npos);
  // rfind with position 0 looks only at the start of the string, so this asks whether the line
  // begins with the label.
  EXPECT_EQ(b.previewDisplayData()[2].rfind("Print Size:", 0), 0u);
  ASSERT_TRUE(made.wait(10000));
  ASSERT_TRUE(b.previewImageFile()->Image[0]);
  // A picture smaller than the 1024 limit keeps its own width and is not enlarged.
  EXPECT_EQ(b.previewImageFile()->Image[0]->Width(), 640);

  b.ListIndex(1);
  // A folder's report has two lines, its name first.
  ASSERT_EQ(b.previewDisplayData().size(), 2u);
  EXPECT_EQ(b.previewDisplayData()[0], "sub");

  // Two selected: nothing rebuilt, still one report of the change.
  changed.clear();
  b.isItemSelected(0, true);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(b.previewDisplayData()[0], "sub");

  auto volume = std::make_shared<browserItem>();
  volume->Name = "Disk";
  volume->item = Variant(std::make_shared<VolumeItem>(FolderItem::FromPath("/")));
  // Showing an empty collection clears the rows, so the volume added next is row 0.
  b.DisplayItem(Variant(std::make_shared<browserItemCollection>()));
  b.AddItem(Variant(volume));
  b.ListIndex(0);
  // A volume has no report, and the lines of the folder selected before must not linger.
  EXPECT_FALSE(b.previewImageFile());
  EXPECT_TRUE(b.previewDisplayData().empty());
}

// A document's lines come at once, its stored previews as a photo's picture
// does: the mid-size one, else its thumbnail; the keys go on meanwhile.
TEST_F(ColumnPreview, ADocumentsStoredPreviewComesAsAPhotosPictureDoes) {
  FolderItemRef place = folder("documents");
  PictureRef picture = Picture::Create(1500, 1000);
  picture->image().fill(QColor(40, 90, 200));
  auto document = PlumoraDocument::CreateWithImage(picture, "Beach");
  ASSERT_TRUE(document);
  // The package is itself a folder, and its stored previews are files inside it. The report gives
  // its name without the extension.
  FolderItemRef package = place->Child("Beach.plumPhoto");
  ASSERT_TRUE(document->Save(package));
  jpeg("documents/later.jpg", 64, 48);
  multiViewFileBrowser& b = columns();
  b.DisplayItem(Variant(place));
  QSignalSpy made(&b.imageGetter(), &browserThumbnailGetter::PreviewMade);
  b.isItemSelected(0, true);
  ASSERT_TRUE(b.previewImageFile());
  ASSERT_FALSE(b.previewDisplayData().empty());
  EXPECT_EQ(b.previewDisplayData()[0], "Beach");
  EXPECT_FALSE(b.previewImageFile()->Image[0]) << "the picture is made meanwhile";
  ASSERT_TRUE(made.wait(10000));
  ASSERT_TRUE(b.previewImageFile()->Image[0]);
  EXPECT_EQ(b.previewImageFile()->Image[0]->Width(), 1024);

  {
    // The inner block closes the file, which flushes the bad bytes to disk before the browser
    // reads the package again.
    QFile mid(QString::fromStdString(package->Child("MidSizePreview.jpg")->NativePath()));
    ASSERT_TRUE(mid.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mid.write("not a JPEG");
  }
  // Moving to the other row and back makes the browser build the preview anew from the changed
  // package.
  b.ListIndex(1);
  b.ListIndex(0);
  // Polled and not awaited through the spy, because later.jpg may send a PreviewMade of its own.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return b.previewImageFile() && b.previewImageFile()->Image[0]; }, 20000));
  // The thumbnail is at most 256 wide, so this tells it from the 1024 wide mid-size preview.
  EXPECT_LE(b.previewImageFile()->Image[0]->Width(), 256);
}

// An icon's pictures are listed by a helper: the report's lines come once a
// thread has read them, the file's name meanwhile, with the guard against
// waits on the GUI thread on.
TEST_F(ColumnPreview, AnIconsLinesComeOnceItsPicturesAreListed) {
  // The destructor takes the helpers out again even when an ASSERT leaves the test early.
  struct Helpers {
    Helpers() { HelperDecoder::Install({}); }
    ~Helpers() { HelperDecoder::Uninstall(); }
  } helpers;
  FolderItemRef place = folder("icons");
  std::filesystem::copy_file(std::string(std::getenv("PD_TEST_FIXTURES")) +
                                 "/imagefiles/sample.ico",
                             path("icons/sample.ico"));
  multiViewFileBrowser& b = columns();
  b.DisplayItem(Variant(place));
  WaitGuard::SetOnForTesting(true);
  // Throwing turns a wait on the GUI thread into something the NO_THROW checks can see.
  WaitGuard::SetFailureForTesting([](const std::string& m) { throw std::runtime_error(m); });
  // Declared after the helpers, so it is destroyed first and the guard is off before they are
  // uninstalled.
  struct GuardOff {
    ~GuardOff() {
      WaitGuard::SetFailureForTesting(nullptr);
      WaitGuard::SetOnForTesting(false);
    }
  } off;
  ASSERT_NO_THROW(b.isItemSelected(0, true));
  ASSERT_TRUE(b.previewImageFile());
  EXPECT_EQ(b.previewDisplayData(), std::vector<std::string>{"sample.ico"});
  // Painting with only the name known must not wait for the list either.
  EXPECT_NO_THROW(b.previewCanvasControl().grab());
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.previewDisplayData().size() > 1; }, 30000));
  ASSERT_GE(b.previewDisplayData().size(), 3u);
  EXPECT_EQ(b.previewDisplayData()[0], "sample.ico");
  EXPECT_NE(b.previewDisplayData()[1].find("(256 x 256)"), std::string::npos);
  EXPECT_EQ(b.previewDisplayData()[2].rfind("Print Size:", 0), 0u);
  // The lines and the picture come separately, so the picture needs its own wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.previewImageFile()->Image[0] != nullptr; }, 30000));
}

TEST_F(ColumnPreview, SwitchingToColumnsBuildsTheReport) {
  FolderItemRef place = folder("one");
  folder("one/sub");
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(place));
  b.ListIndex(0);
  // Outside the column mode a selection builds no report. Mode(2) has to build it for the row
  // already selected, as no selection change follows.
  EXPECT_TRUE(b.previewDisplayData().empty());
  b.Mode(2);
  EXPECT_EQ(b.previewDisplayData().size(), 2u);
}

} // namespace
