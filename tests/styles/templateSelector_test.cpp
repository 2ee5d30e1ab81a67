/*
 * Tests the thumbnail strip by reading single pixels from a grabbed image and by sending it mouse
 * and wheel events. Flat, distinct colours for the shared background and cut line make the drawn
 * parts recognisable. Scrolling runs in a circle: the strip sets the range and value of the bar,
 * and the bar's signal, wired up in the fixture, writes tileOffset back. The range is computed by
 * updateScrollBar, so withCategories, which attaches the bar, has to come before addItems, or
 * updateScrollBar has to be called again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "styles/templateSelector.h"
#include "tests/styles/StylesTestSupport.h"

namespace {

constexpr QRgb kBackground = qRgb(190, 192, 196);
constexpr QRgb kHighlight = qRgb(0x71, 0x75, 0x7B);
// Magenta appears in nothing else the tests draw, so finding it means the cut line was drawn.
constexpr QRgb kCutLine = qRgb(255, 0, 255);

// A strip in a shown window, with plain pictures for its background and cut line.
class Strip : public ::testing::Test {
protected:
  Strip() {
    // Both pictures are static and shared by all strips. They are set before the window shows,
    // because a strip that opens without them looks for them in the resources folder.
    templateSelector::Tiledbackground = Solid(8, templateSelector::kHeight, kBackground);
    templateSelector::cutoffline = Solid(3, templateSelector::kHeight, kCutLine);
    window.resize(800, 200);
    strip = new templateSelector(&window);
    strip->setGeometry(0, 0, 770, templateSelector::kHeight);
    bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setGeometry(165, templateSelector::kHeight, 605, 12);
    bar->setSingleStep(10);
    bar->setPageStep(128);
    // The host's part: the bar's value moves the thumbnails.
    QObject::connect(bar, &QScrollBar::valueChanged, strip, [this](int v) {
      strip->tileOffset = std::max(0, v);
      strip->Update();
    });
    window.show();
    // A constructor can't use ASSERT_TRUE, so a window that never shows is reported here but
    // doesn't stop the test.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  ~Strip() override {
    // Left in place, the pictures would reach strips made by later tests.
    templateSelector::Tiledbackground = nullptr;
    templateSelector::cutoffline = nullptr;
  }

  void addItems(int count, int w = 40, int h = 30) {
    for (int i = 0; i < count; ++i)
      strip->Add("Item " + std::to_string(i), Solid(w, h, makePixel(200, 40, 40)), Variant(i),
                 true);
    // The range depends on the number of thumbnails, so it is brought up to date after the last
    // one is added.
    strip->updateScrollBar();
  }
  void withCategories() {
    strip->Catergory = {"Kelva Favorites", "Artistic",       "Romantic",
                        "Quick Fixes",     "Camera Effects", "My Styles"};
    strip->myScrollBar = bar;
  }
  // The RGB32 format makes every pixel opaque, so the values compare directly with qRgb constants.
  QImage grab() { return strip->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  void click(int x, int y) { QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(x, y)); }
  bool wheel(QPoint angle) {
    // Angles count in eighths of a degree, 120 to a notch of an ordinary wheel.
    QWheelEvent e(QPointF(300, 60), QPointF(300, 60), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Starts out ignored, so a true answer means that the event was really taken.
    e.setAccepted(false);
    QApplication::sendEvent(strip, &e);
    return e.isAccepted();
  }

  StylesFixture fixture;
  // Declared after fixture and so destroyed before it: the strip and the bar, its children, go
  // while the host is still installed.
  QWidget window;
  templateSelector* strip = nullptr;
  QScrollBar* bar = nullptr;
};

TEST_F(Strip, TheSelectedThumbnailSitsInARoundedBoxAtNineOf128By105) {
  // Pictures of 20 by 20 are small enough to leave the box visible at the points read below.
  addItems(2, 20, 20);
  strip->SelectedItem = 1;
  const QImage img = grab();
  const int x = 128;
  EXPECT_EQ(img.pixel(x + 2, 60), kHighlight);
  EXPECT_EQ(img.pixel(x + 125, 60), kHighlight);
  EXPECT_EQ(img.pixel(x + 64, 9), kHighlight);
  // The box starts at row 9 and is 105 high, so its last row is 9 + 105 - 1 = 113.
  EXPECT_EQ(img.pixel(x + 64, 113), kHighlight);
  EXPECT_EQ(img.pixel(x + 64, 8), kBackground);
  EXPECT_EQ(img.pixel(x + 64, 114), kBackground);
  EXPECT_EQ(img.pixel(x + 129, 60), kBackground);
  EXPECT_EQ(img.pixel(x, 9), kBackground) << "the corners are rounded";
  EXPECT_EQ(img.pixel(2, 60), kBackground) << "the other slot is not highlighted";
}

TEST_F(Strip, APreviewIsDrawnCentredInItsSlotWithItsShadow) {
  addItems(1, 40, 30);
  const QImage img = grab();
  // The picture's left edge at (128 - 40) / 2; the shadow one pixel left and two below.
  int left = -1;
  for (int x = 0; x < 128 && left < 0; ++x)
    if (img.pixel(x, 60) == qRgb(200, 40, 40))
      left = x;
  EXPECT_EQ(left, 44);
  EXPECT_EQ(img.pixel(43, 60), qRgb(0x7F, 0x7F, 0x7F));
}

TEST_F(Strip, LargePreviewsAreKeptAsFittedCopiesAndSmallOnesAsThemselves) {
  const PictureRef large = Solid(400, 300, makePixel(1, 2, 3));
  const PictureRef small = Solid(100, 60, makePixel(1, 2, 3));
  strip->Add("large", large, Variant(), true);
  strip->Add("small", small, Variant(), false);
  ASSERT_EQ(strip->Count(), 2);
  // 400 by 300 is reduced to a quarter, 100 by 75. The 100 by 60 picture already fits, so the
  // strip keeps that same object.
  EXPECT_EQ(strip->item[0].Preview->Width(), 100);
  EXPECT_EQ(strip->item[0].Preview->Height(), 75);
  EXPECT_NE(strip->item[0].Preview, large);
  EXPECT_EQ(strip->item[1].Preview, small);
  EXPECT_EQ(strip->item[1].Name, "small");
  EXPECT_EQ(strip->item[1].Caption, "small");
  EXPECT_FALSE(strip->item[1].DropShadow);
  // A missing preview is refused before anything is added, so the count stays at 2.
  EXPECT_THROW(strip->Add("none", nullptr, Variant(), true), NilObjectException);
  EXPECT_EQ(strip->Count(), 2);
}

// The columns of the caption band in which dark text was drawn.
std::pair<int, int> captionExtent(const QImage& img, int fromX, int toX) {
  // Both stay -1 when no dark pixel is found, which the callers check first. The limit of 110 lies
  // below the grey of the background, about 191, and of the highlight, about 116, so neither
  // passes for text.
  int first = -1, last = -1;
  for (int x = fromX; x < toX; ++x)
    for (int y = 90; y < templateSelector::kHeight; ++y)
      if (qGray(img.pixel(x, y)) < 110) {
        if (first < 0)
          first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST_F(Strip, ALongCaptionIsCutToTheSlotAndAShortOneIsCentred) {
  const PictureRef p = Solid(60, 60, makePixel(40, 40, 200));
  strip->Add("A caption far too long for one slot of the strip", p, Variant(), true);
  strip->Add("Warm", p, Variant(), true);
  const QImage img = grab();
  const auto [longFirst, longLast] = captionExtent(img, 0, 128);
  ASSERT_GE(longFirst, 0);
  EXPECT_LE(longLast - longFirst + 1, templateSelector::kCaptionWidth);
  EXPECT_GE(longFirst, 0);
  EXPECT_LT(longLast, 128);
  const auto [shortFirst, shortLast] = captionExtent(img, 128, 256);
  ASSERT_GE(shortFirst, 0);
  // The middle of slot 1 is 128 + 64 = 192; the 3 pixels allow for letter shapes that differ
  // between fonts.
  EXPECT_NEAR((shortFirst + shortLast) / 2.0, 128 + 64, 3);
}

TEST_F(Strip, PressesHitCategoriesUpTo165AndSlotsWithTheirLeftBorder) {
  withCategories();
  addItems(3);
  std::vector<int> selected, categories;
  // Answering false tells the strip that the press was not dealt with, so it selects the slot
  // itself.
  strip->ItemSelected = [&](int32_t i) {
    selected.push_back(i);
    return false;
  };
  strip->ChangedCategory = [&](int32_t i) {
    // The strip has to store the new category before it makes this call, so a handler can already
    // read it.
    EXPECT_EQ(strip->selectedCategory, i);
    categories.push_back(i);
  };
  struct Case {
    QPoint at;
    std::vector<int> selected, categories;
  };
  // With the column, a slot is (x - 166) / 128: 293 gives 127 / 128 = 0 and 294 gives 1. A row is
  // (y - 10) / 17: y 30 gives 1, and the border at 94 gives 84 / 17 = 4, the row above it.
  const Case cases[] = {
      {{165, 30}, {}, {1}},               // the column's last pixel
      {{166, 30}, {0}, {}},               // the first thumbnail pixel
      {{165 + 128, 60}, {0}, {}},         // the border between slots 0 and 1
      {{165 + 129, 60}, {1}, {}},         //
      {{165 + 3 * 128 + 20, 60}, {}, {}}, // right of the last slot
      {{20, 5}, {}, {}},                  // above the first row
      {{20, 9 + 17 * 6 + 1}, {}, {}},     // below the last row
      {{20, 9 + 17 * 5}, {}, {4}},        // the border between rows 4 and 5
  };
  for (const Case& c : cases) {
    selected.clear();
    categories.clear();
    click(c.at.x(), c.at.y());
    EXPECT_EQ(selected, c.selected) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(categories, c.categories) << c.at.x() << "," << c.at.y();
  }
  // The last presses that hit something decide both numbers; those that missed changed neither.
  EXPECT_EQ(strip->SelectedItem, 1);
  EXPECT_EQ(strip->selectedCategory, 4);
}

TEST_F(Strip, AHostThatDealsWithAPressKeepsTheSelection) {
  addItems(2);
  strip->SelectedItem = 1;
  int updates = 0;
  strip->UpdateAboutToHappen = [&] { ++updates; };
  strip->ItemSelected = [](int32_t) { return true; };
  click(10, 60);
  EXPECT_EQ(strip->SelectedItem, 1);
  // An update is announced even though the selection stays.
  EXPECT_GT(updates, 0);
  strip->ItemSelected = nullptr;
  click(10, 60);
  EXPECT_EQ(strip->SelectedItem, 0);
}

TEST_F(Strip, WithoutCategoriesAPressAtTheLeftEdgeDoesNothing) {
  addItems(1);
  int hits = 0;
  strip->ItemSelected = [&](int32_t) { return ++hits, false; };
  // Column 0 is the border left of the first slot and belongs to no slot; the thumbnail starts at
  // 1.
  click(0, 60);
  EXPECT_EQ(hits, 0);
  click(1, 60);
  EXPECT_EQ(hits, 1);
}

TEST_F(Strip, TheScrollBarRangeIsExactlyTheOverflow) {
  withCategories();
  addItems(5); // 5 x 128 + 165 = 805 pixels in a strip of 770
  EXPECT_EQ(bar->maximum(), 35);
  EXPECT_EQ(bar->minimum(), 0);
  bar->setValue(20);
  EXPECT_EQ(strip->tileOffset, 20);
  // Shrinking the range to 0 makes Qt pull the bar's value back to 0, and the resulting
  // valueChanged resets tileOffset.
  strip->RemoveAllItems();
  EXPECT_EQ(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(strip->tileOffset, 0);
}

TEST_F(Strip, TheOffsetMovesTheThumbnailsOnlyWhileTheyOverflow) {
  withCategories();
  addItems(3);
  int hit = -1;
  strip->ItemSelected = [&](int32_t i) { return hit = i, false; };
  strip->tileOffset = 100;
  click(166 + 50, 60);
  EXPECT_EQ(hit, 0) << "everything fits: the offset is ignored";
  // Three slots need 3 * 128 + 165 = 549 of 770 pixels and fit; six need 933 and overflow. The
  // same press at 216 then lands at 216 - 166 + 100 = 150, in slot 1.
  addItems(3);
  strip->tileOffset = 100;
  click(166 + 50, 60);
  EXPECT_EQ(hit, 1);
}

TEST_F(Strip, AWheelNotchMovesTheScrollBarByItsStep) {
  withCategories();
  addItems(10);
  // A negative angle raises the value, by the single step of 10 for each notch. A sideways notch
  // counts the same.
  EXPECT_TRUE(wheel({0, -120}));
  EXPECT_EQ(bar->value(), 10);
  EXPECT_TRUE(wheel({0, -240}));
  EXPECT_EQ(bar->value(), 30);
  EXPECT_TRUE(wheel({0, 120}));
  EXPECT_EQ(bar->value(), 20);
  EXPECT_TRUE(wheel({-120, 0}));
  EXPECT_EQ(bar->value(), 30);
  EXPECT_EQ(strip->tileOffset, 30);

  strip->myScrollBar = nullptr;
  // With no bar attached the event is still taken, but nothing moves.
  EXPECT_TRUE(wheel({0, -120}));
  EXPECT_EQ(bar->value(), 30);
}

TEST_F(Strip, TheCutLineShowsOnlyWhileScrolledWithCategories) {
  addItems(10);
  strip->myScrollBar = bar;
  // The bar was attached after the items were added, so its range is still to be set; until then
  // it could not reach 40.
  strip->updateScrollBar();
  bar->setValue(40);
  EXPECT_NE(grab().pixel(1, 60), kCutLine) << "no categories, no cut line";
  withCategories();
  strip->updateScrollBar();
  bar->setValue(0);
  EXPECT_NE(grab().pixel(166, 60), kCutLine);
  bar->setValue(40);
  EXPECT_EQ(grab().pixel(166, 60), kCutLine);
}

TEST_F(Strip, TheCategoryColumnCoversThumbnailsScrolledUnderIt) {
  withCategories();
  addItems(10, 100, 100);
  bar->setValue(100);
  strip->SelectedItem = 0;
  const QImage img = grab();
  // Slot 0 now starts at 65; what of it lies under the column is covered.
  EXPECT_EQ(img.pixel(100, 60), kBackground);
  // 190 is 125 pixels into the slot, still in the box but right of the 100-pixel picture, which
  // ends near 179.
  EXPECT_EQ(img.pixel(190, 60), kHighlight);
}

TEST_F(Strip, TheSelectedCategoryIsHighlighted) {
  withCategories();
  strip->selectedCategory = 2;
  const QImage img = grab();
  EXPECT_EQ(img.pixel(10, 9 + 17 * 2 + 8), kHighlight);
  EXPECT_EQ(img.pixel(10, 9 + 17 * 1 + 8), kBackground);
  // The highlight is set in from the strip's left edge, so column 3 still shows the background.
  EXPECT_EQ(img.pixel(3, 9 + 17 * 2 + 8), kBackground);
}

TEST_F(Strip, RemovingKeepsTheSelectionNumber) {
  addItems(3);
  strip->SelectedItem = 1;
  strip->Remove(1);
  EXPECT_EQ(strip->Count(), 2);
  // The number isn't adjusted, so it now means Item 2, which moved into the gap. After the next
  // removal one item is left and 1 lies past the end, so a reader of SelectedItem has to check it
  // against Count.
  EXPECT_EQ(strip->SelectedItem, 1);
  EXPECT_EQ(strip->item[1].Caption, "Item 2");
  strip->Remove(0);
  EXPECT_EQ(strip->SelectedItem, 1);
}

TEST_F(Strip, WithoutABackgroundPictureNothingIsDrawnButPressesAreReported) {
  templateSelector::Tiledbackground = nullptr;
  QWidget other;
  other.resize(800, 200);
  // A second strip, since the fixture's own has already opened with a background in place.
  auto* blank = new templateSelector(&other);
  blank->setGeometry(0, 0, 770, templateSelector::kHeight);
  blank->Add("x", Solid(20, 20, makePixel(1, 1, 1)), Variant(), true);
  blank->SelectedItem = 0;
  int hits = 0;
  blank->ItemSelected = [&](int32_t) { return ++hits, false; };
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  EXPECT_EQ(templateSelector::Tiledbackground, nullptr) << "the fixture's resources have none";
  const QImage img = blank->grab().toImage();
  EXPECT_NE(img.pixel(2, 60), kHighlight);
  QTest::mouseClick(blank, Qt::LeftButton, {}, QPoint(10, 60));
  EXPECT_EQ(hits, 1);
}

TEST_F(Strip, OpeningRaisesOpenAndLoadsTheSharedPicturesFromTheResources) {
  templateSelector::Tiledbackground = nullptr;
  templateSelector::cutoffline = nullptr;
  // The widths 4 and 2 differ from the fixture's 8 and 3, so the checks can tell loaded pictures
  // from the ones set there.
  Solid(4, 123, makePixel(1, 2, 3))
      ->image()
      .save(QString::fromStdString(
          fixture.host->resources->Child("StyleBarbackground.png")->NativePath()));
  Solid(2, 123, makePixel(3, 2, 1))
      ->image()
      .save(QString::fromStdString(
          fixture.host->resources->Child("StationeryCutLine.png")->NativePath()));
  QWidget other;
  auto* fresh = new templateSelector(&other);
  int opened = 0;
  // Set before the window shows, because that is when Open is raised.
  fresh->Open = [&] { ++opened; };
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  EXPECT_EQ(opened, 1);
  ASSERT_NE(templateSelector::Tiledbackground, nullptr);
  EXPECT_EQ(templateSelector::Tiledbackground->Width(), 4);
  ASSERT_NE(templateSelector::cutoffline, nullptr);
  EXPECT_EQ(templateSelector::cutoffline->Width(), 2);
  EXPECT_FALSE(fresh->EraseBackground);
}

} // namespace
