/*
 * Checks the icon view of multiViewFileBrowser, from pure layout arithmetic up to real mouse and
 * key events. The layout and label tests pass in fixed text metrics, so their numbers hold
 * whatever fonts are installed. The widget tests build on IconGrid, which shows twelve files and
 * works out the grid for the view's current size, so that a test can aim at a cell by its index.
 * IconSelection keeps that grid and turns indexes into presses and strings into key events.
 * Modifiers held in Keyboard and the clock in ticks are shared state, so the helpers put the first
 * back and move the second on after use.
 */
#include <QSignalSpy>
#include <QTest>
#include <fstream>

#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/Keyboard.h"
#include "tests/browser/BrowserTestSupport.h"

namespace {

// ---- Geometry

struct GridCase {
  int S;
  int labelPoints, CW, LW, N, M;
};

class GridGeometry : public ::testing::TestWithParam<GridCase> {};

// Lays out ten items in a 600 by 400 view, first with the fixed left margin of 14 and then
// centred. T and A take the places where IconGrid passes the text height and ascent. For S = 64
// the expected CH is 64 + 8 + 30 = 102.
TEST_P(GridGeometry, CellsLabelsColumnsAndMargins) {
  const GridCase c = GetParam();
  const int T = 15, A = 12, width = 600, height = 400;
  const auto g = multiViewFileBrowser::LayoutGrid(c.S, width, height, 10, false, 0, T, A);
  EXPECT_EQ(multiViewFileBrowser::LabelPointSize(c.S), c.labelPoints);
  EXPECT_EQ(g.CW, c.CW);
  EXPECT_EQ(g.LW, c.LW);
  EXPECT_EQ(g.IX, 20);
  EXPECT_EQ(g.CH, c.S + 8 + 2 * T);
  EXPECT_EQ(g.N, c.N);
  EXPECT_EQ(g.M, 14);
  // Rounds up, so a part-filled last row counts as a row: ten items in nine columns give 18 / 9 =
  // 2 rows, in ten columns 19 / 10 = 1.
  const int rows = (10 + c.N - 1) / c.N;
  EXPECT_EQ(g.CT, g.CH * rows + 20);
  const auto centred = multiViewFileBrowser::LayoutGrid(c.S, width, height, 10, true, 0, T, A);
  EXPECT_EQ(centred.M, c.M);
}

// The sizes sit on both sides of each step in label size: 20 and 21 go from 9 to 11 points, 64 and
// 65 from 11 to 13. Ten cells of 60 would fill 600 exactly, yet nine are expected, because the
// column count leaves room for a margin. A centred M is half of what the columns leave over,
// rounded down: for 21, (600 - 9 * 61) / 2 = 25.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GridGeometry,
    ::testing::Values(GridCase{16, 9, 56, 48, 10, 20}, GridCase{20, 9, 60, 52, 9, 30},
                      GridCase{21, 11, 61, 53, 9, 25}, GridCase{64, 11, 104, 96, 5, 40},
                      GridCase{65, 13, 105, 97, 5, 37}, GridCase{256, 13, 296, 288, 1, 152}));

TEST(GridScroll, TallContentStartsAtTheScrolledOffset) {
  // Twenty items in two columns make ten rows of 102, far more than 200, so the offset of 30 moves
  // the first row up to -20.
  const auto tall = multiViewFileBrowser::LayoutGrid(64, 300, 200, 20, false, 30, 15, 12);
  EXPECT_EQ(tall.N, 2);
  EXPECT_EQ(tall.y0, 10 - 30);
  // The same content fits in a height of 2000, so the offset of 30 is ignored and the first row
  // stays at 10.
  const auto fits = multiViewFileBrowser::LayoutGrid(64, 300, 2000, 20, false, 30, 15, 12);
  EXPECT_EQ(fits.y0, 10);
  // A view narrower than one cell still gets one column, never zero. Centring then gives a
  // negative margin, (50 - 104) / 2 = -27, and the cell sticks out equally on both sides.
  const auto narrow = multiViewFileBrowser::LayoutGrid(64, 50, 200, 3, true, 0, 15, 12);
  EXPECT_EQ(narrow.N, 1);
  EXPECT_EQ(narrow.M, (50 - 104) / 2);
}

// ---- Labels, measured at 6 points per character

double fixedWidth(const std::string& s) {
  // Counts QString characters, not bytes, so an é stored as two bytes in UTF-8 is still 6 wide.
  return 6.0 * QString::fromStdString(s).size();
}

struct LabelCase {
  std::string text;
  std::string line1, line2;
};

class LabelBreaking : public ::testing::TestWithParam<LabelCase> {};

// BreakLabel gets the measuring function as an argument, which lets the cases be worked out by
// counting characters instead of depending on a font.
TEST_P(LabelBreaking, AtMostTwoLinesWithoutEllipsis) {
  const LabelCase c = GetParam();
  // LW 60 (10 characters), CW 68 (11 characters).
  const auto [l1, l2] = multiViewFileBrowser::BreakLabel(c.text, 60, 68, fixedWidth);
  EXPECT_EQ(l1, c.line1);
  EXPECT_EQ(l2, c.line2);
}

// Words stay together while they fit: "one two three" would be 78 wide, so "three" moves down, and
// "three four" fills the 60 exactly while "five" is dropped. A single word that is too long is cut
// after ten characters, and what the second line cannot hold is lost without a mark. After "ab"
// the long word starts on the second line; it is not split to fill up the first.
INSTANTIATE_TEST_SUITE_P(
    Words, LabelBreaking,
    ::testing::Values(LabelCase{"short.jpg", "short.jpg", ""},
                      LabelCase{"holiday photos", "holiday", "photos"},
                      LabelCase{"one two three four five", "one two", "three four"},
                      LabelCase{"abcdefghijklmnopq", "abcdefghij", "klmnopq"},
                      LabelCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghij", "klmnopqrst"},
                      LabelCase{"ab abcdefghijklmnop", "ab", "abcdefghij"},
                      // A word not in UTF-8 cut as it is shown: é, not a replacement mark.
                      LabelCase{"abcdefghijklmn\xE9pq", "abcdefghij", "klmn\xC3\xA9pq"}));

// ---- Hit tests and painting

class IconGrid : public BrowserTest {
protected:
  // 64-pixel icons: cells of 104, five columns in the 584-pixel grid.
  multiViewFileBrowser::Grid grid() {
    showFiles(12);
    multiViewFileBrowser& b = browser();
    // Grabbing paints the view at once. Painting is what sets the scroll range, so the size and
    // scroll value below are read only after it.
    b.iconView().grab();
    QFont f = Graphics::FontFor("System", 11, false, false, false);
    Picture p(10, 10, 32);
    Graphics g(p);
    // Labels under 64-pixel icons are 11 points, as the geometry cases show. Measured at another
    // size, the text height would give a CH that differs from the painted cells, and every lower
    // row would be missed.
    g.TextSize = 11;
    return multiViewFileBrowser::LayoutGrid(64, b.iconView().width(), b.iconView().height(),
                                            b.Count(), false, b.iconViewScrollbar().value(),
                                            static_cast<int>(g.TextHeight()),
                                            static_cast<int>(g.TextAscent()));
  }
};

// The point M + CW is both the right edge of cell 0 and the left edge of cell 1; cell 0 wins, and
// one pixel further is cell 1. The same holds downwards, where one pixel past the edge gives N,
// the first item of the second row.
TEST_F(IconGrid, SharedEdgesBelongToTheLowerIndex) {
  const auto g = grid();
  multiViewFileBrowser& b = browser();
  EXPECT_EQ(b.itemInIconViewAtXY(g.M + g.CW, 20), 0);
  EXPECT_EQ(b.itemInIconViewAtXY(g.M + g.CW + 1, 20), 1);
  EXPECT_EQ(b.itemInIconViewAtXY(30, g.y0 + g.CH), 0);
  EXPECT_EQ(b.itemInIconViewAtXY(30, g.y0 + g.CH + 1), g.N);
}

TEST_F(IconGrid, MarginsHitNothing) {
  const auto g = grid();
  multiViewFileBrowser& b = browser();
  EXPECT_EQ(b.itemInIconViewAtXY(g.M - 1, 30), -1);
  EXPECT_EQ(b.itemInIconViewAtXY(30, 9), -1);
  // The extra 1 is needed because the last column still owns its right edge.
  EXPECT_EQ(b.itemInIconViewAtXY(g.M + g.N * g.CW + 1, 30), -1);
  // Row three holds items 10 and 11 only.
  EXPECT_EQ(b.itemInIconViewAtXY(g.M + 3 * g.CW - 2, g.y0 + 2 * g.CH + 5), -1);
}

TEST_F(IconGrid, EmptyPlacePaintsOnlyTheBackground) {
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(folder("nothing")));
  // The pixel at (2, 2) lies in the margin, where no cell can paint, so it serves as the
  // background colour for the three probes.
  const QImage shot = b.iconView().grab().toImage();
  const QRgb corner = shot.pixel(2, 2);
  for (QPoint p : {QPoint(100, 50), QPoint(300, 200), QPoint(500, 350)})
    EXPECT_EQ(shot.pixel(p), corner);
  EXPECT_EQ(b.iconViewScrollbar().maximum(), 0);
}

// A name that is not UTF-8 is labelled as File > Open lists it, each stray
// byte as its Latin-1 character: "caf\xE9" reads as "café" does, in the grid
// and in the list alike, and its kind is read from that name and its bytes.
TEST_F(IconGrid, ANameThatIsNotUtf8IsLabelledWithItsLatin1Characters) {
  // Worked out for the twelve files and reused for two: the first two cells lie in the same place
  // as long as the view is not scrolled.
  const auto g = grid();
  FolderItemRef names = folder("names");
  for (const char* name : {"caf\xC3\xA9.txt", "caf\xE9.txt"})
    std::ofstream(path("names/") + name) << "notes";
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(names));
  ASSERT_EQ(b.Count(), 2);
  // Nothing is selected, so the two cells can differ only in picture and label, and it does not
  // matter which of the files is listed first.
  const QImage shot = b.iconView().grab().toImage();
  const QPoint first = g.Cell(0), second = g.Cell(1);
  const QImage a = shot.copy(first.x(), first.y(), g.CW, g.CH);
  const QImage c = shot.copy(second.x(), second.y(), g.CW, g.CH);
  EXPECT_TRUE(a == c) << "both cells show the same picture and label";
  const QAbstractItemModel& rows = *b.listView().model();
  for (int row = 0; row < 2; ++row)
    EXPECT_EQ(rows.index(row, 0).data().toString(), QString::fromUtf8("caf\xC3\xA9.txt"));
}

TEST_F(IconGrid, PaintingSetsTheScrollRangeAndSteps) {
  showFiles(60);
  multiViewFileBrowser& b = browser();
  b.iconView().grab();
  // Text metrics of zero give the smallest possible CH, 64 + 8 = 72, so the single step must be at
  // least 36 whatever the font.
  const auto g =
      multiViewFileBrowser::LayoutGrid(64, b.iconView().width(), 400, 60, false, 0, 0, 0);
  EXPECT_GT(b.iconViewScrollbar().maximum(), 0);
  EXPECT_EQ(b.iconViewScrollbar().pageStep(), b.iconView().height());
  EXPECT_GE(b.iconViewScrollbar().singleStep(), g.CH / 2);
}

// ---- Selection by mouse and keys

class IconSelection : public IconGrid {
protected:
  void SetUp() override {
    // The base fixture comes first, since grid() needs its browser.
    IconGrid::SetUp();
    g = grid();
  }
  // Centred across the cell only. Twenty pixels below its top is well inside, as a cell of
  // 64-pixel icons is at least 72 high.
  QPoint centre(int i) const {
    const QPoint c = g.Cell(i);
    return {c.x() + g.CW / 2, c.y() + 20};
  }
  // Presses and releases on item i, or for a negative i at (5, 5), which is left of the first
  // column and above the first row. The modifiers go into Keyboard as well as into the event, so
  // both sources agree, and are cleared afterwards so that the next press starts plain.
  void press(int i, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Keyboard::SetModifiersForTesting(mods);
    const QPoint at = i >= 0 ? centre(i) : QPoint(5, 5);
    QTest::mousePress(&browser().iconView(), Qt::LeftButton, mods, at);
    QTest::mouseRelease(&browser().iconView(), Qt::LeftButton, mods, at);
    Keyboard::SetModifiersForTesting(Qt::NoModifier);
    ticks += 100; // no double-click unless a test means one
  }
  // Lists rows from the top down, so an expected vector has to be in ascending order whatever the
  // order of the presses.
  std::vector<int> selected() {
    std::vector<int> rows;
    for (int i = 0; i < browser().Count(); ++i)
      if (browser().isItemSelected(i))
        rows.push_back(i);
    return rows;
  }
  // The event carries key code 0 and only its text, so the view has to recognise arrows and Return
  // by their characters: 28 to 31 for left, right, up and down, 13 for Return.
  void key(const std::string& k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Keyboard::SetModifiersForTesting(mods);
    QKeyEvent e(QEvent::KeyPress, 0, mods, QString::fromStdString(k));
    QCoreApplication::sendEvent(&browser().iconView(), &e);
    Keyboard::SetModifiersForTesting(Qt::NoModifier);
  }
  // Taken once in SetUp with the view unscrolled. After a test has scrolled, its y0 and cells no
  // longer match the screen.
  multiViewFileBrowser::Grid g;
};

TEST_F(IconSelection, PlainCommandAndShiftPresses) {
  press(2);
  EXPECT_EQ(selected(), (std::vector<int>{2}));
  press(5, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5}));
  // Shift widens what is selected instead of starting again from the first press: after 2 to 5, a
  // press on 0 gives 0 to 5, not 0 to 2.
  press(0, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  press(3); // a plain press inside the selection keeps it
  EXPECT_EQ(selected().size(), 6u);
  press(4, Qt::ControlModifier);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 5}));
  press(-1, Qt::ControlModifier); // a gap changes nothing
  EXPECT_EQ(selected().size(), 5u);
  press(-1);
  EXPECT_TRUE(selected().empty());
  // With multiple selection off, a Control press replaces the selected item instead of adding to
  // it.
  browser().AllowMultiSelect(false);
  press(1);
  press(3, Qt::ControlModifier);
  EXPECT_EQ(selected(), (std::vector<int>{3}));
}

TEST_F(IconSelection, BandStartsPastFivePointsAndReplacesTheSelection) {
  multiViewFileBrowser& b = browser();
  press(0);
  QSignalSpy changed(&b, &multiViewFileBrowser::SelectionChanged);
  const QPoint start(g.M - 5, 5);
  // Control is held from the start because a plain press in a gap would clear item 0, and the
  // check that nothing has changed yet would fail.
  Keyboard::SetModifiersForTesting(Qt::ControlModifier);
  QTest::mousePress(&b.iconView(), Qt::LeftButton, Qt::ControlModifier, start);
  // The distance is taken for each axis by itself: (5, 5) is about 7 long on the diagonal but
  // still starts no band, while (6, 0) does.
  QTest::mouseMove(&b.iconView(), start + QPoint(5, 5));
  QTest::mouseMove(&b.iconView(), start + QPoint(5, 5)); // exactly 5: still armed
  EXPECT_EQ(selected(), (std::vector<int>{0}));
  QTest::mouseMove(&b.iconView(), start + QPoint(6, 0)); // band now
  const QPoint far(g.M + g.CW + 10, g.y0 + 10);
  QTest::mouseMove(&b.iconView(), far);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
  QTest::mouseRelease(&b.iconView(), Qt::LeftButton, Qt::ControlModifier, far);
  Keyboard::SetModifiersForTesting(Qt::NoModifier);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
  // The spy was set up after item 0 was pressed, so the single report covers the whole drag,
  // however many moves it took.
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(IconSelection, DoubleAndThirdClicksOnASetClock) {
  multiViewFileBrowser& b = browser();
  QSignalSpy opened(&b, &multiViewFileBrowser::OpenItem);
  const double interval = CoreFoundation::DoubleClickTime();
  ticks = 5000;
  // Clicks go through QTest directly here, as press() would add 100 ticks and blur the limits. A
  // second click exactly one interval later still opens the item. A third click right after it
  // does not open it again, a quick click on another item does not count as its second, and one
  // tick beyond the interval is too late.
  QTest::mouseClick(&b.iconView(), Qt::LeftButton, Qt::NoModifier, centre(3));
  ticks += interval;
  QTest::mouseClick(&b.iconView(), Qt::LeftButton, Qt::NoModifier, centre(3));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).value<Variant>().As<browserItem>()->Name, "f03");
  ticks += 1;
  QTest::mouseClick(&b.iconView(), Qt::LeftButton, Qt::NoModifier, centre(3));
  EXPECT_EQ(opened.count(), 1);
  ticks += 1;
  QTest::mouseClick(&b.iconView(), Qt::LeftButton, Qt::NoModifier, centre(4));
  EXPECT_EQ(opened.count(), 1);
  ticks += interval + 1;
  QTest::mouseClick(&b.iconView(), Qt::LeftButton, Qt::NoModifier, centre(4));
  EXPECT_EQ(opened.count(), 1);
}

TEST_F(IconSelection, ArrowsReturnSpaceAndTypeSelect) {
  multiViewFileBrowser& b = browser();
  QSignalSpy opened(&b, &multiViewFileBrowser::OpenItem);
  QSignalSpy quickLook(&b, &multiViewFileBrowser::QuickLookAction);
  // With nothing selected, Down counts from -1: -1 + 5 = 4, the end of the first row. Right then
  // gives 5, Up 5 - 5 = 0, and Left at the first item stays there.
  key(std::string(1, char(31)));
  EXPECT_EQ(selected(), (std::vector<int>{g.N - 1}));
  key(std::string(1, char(29)));
  EXPECT_EQ(selected(), (std::vector<int>{g.N}));
  key(std::string(1, char(30)));
  EXPECT_EQ(selected(), (std::vector<int>{0}));
  key(std::string(1, char(28)));
  EXPECT_EQ(selected(), (std::vector<int>{0}));
  key(std::string(1, char(13)));
  EXPECT_EQ(opened.count(), 1);
  key(" ");
  EXPECT_EQ(quickLook.count(), 1);
  key(" ", Qt::ControlModifier);
  EXPECT_EQ(quickLook.count(), 1);
  key("F");
  EXPECT_EQ(selected(), (std::vector<int>{0}));
  key("z"); // no name begins with z: the selection stays
  EXPECT_EQ(selected(), (std::vector<int>{0}));
}

TEST_F(IconSelection, ReturnWithNothingSelectedOpensNothing) {
  QSignalSpy opened(&browser(), &multiViewFileBrowser::OpenItem);
  key(std::string(1, char(13)));
  EXPECT_EQ(opened.count(), 0);
}

TEST_F(IconSelection, TypeSelectTakesTheTopmostMatchIgnoringCase) {
  FolderItemRef place = folder("letters");
  file("letters/apple");
  file("letters/Avocado");
  file("letters/banana");
  browser().DisplayItem(Variant(place));
  // Both apple and Avocado begin with the letter when case is ignored. Avocado is expected because
  // it is listed higher; a folder order that ignored case would put apple on top and break this.
  key("A");
  ASSERT_EQ(selected().size(), 1u);
  EXPECT_EQ(browser().item(selected()[0]).As<browserItem>()->Name, "Avocado");
}

// Keys typed into the focused view of each mode, as a user types them: each
// letter selects the first row whose name begins with it.
TEST_F(BrowserTest, TypeSelectTakesTheFirstMatchInEveryView) {
  FolderItemRef place = folder("trips");
  folder("trips/Trip-2019");
  folder("trips/Trip-2020");
  file("trips/IMG_0031.jpg");
  file("trips/IMG_0032.jpg");
  file("trips/notes.txt");
  // Letters do not add up to a prefix: "TI" ends on the first name with I, though no name begins
  // with "TI". Repeating a letter does not step on to the next match, so "TT" stays on Trip-2019.
  struct Case {
    const char* keys;
    const char* selected;
  } cases[] = {
      {"T", "Trip-2019"},  {"TI", "IMG_0031.jpg"}, {"t", "Trip-2019"},
      {"TT", "Trip-2019"}, {"IIT", "Trip-2019"},   {"z", "notes.txt"},
  };
  multiViewFileBrowser& b = browser();
  b.window()->activateWindow();
  for (int mode : {0, 1, 2}) {
    b.Mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("mode ") + std::to_string(mode) + ", keys " + c.keys);
      b.DisplayItem(Variant(place));
      ASSERT_EQ(b.Count(), 5);
      // Starts on the last row, so a letter that is ignored shows up as a wrong name, and "z" can
      // be seen to leave the selection alone.
      b.ListIndex(4);
      ASSERT_EQ(b.item(4).As<browserItem>()->Name, "notes.txt");
      QWidget* view = mode == 1 ? static_cast<QWidget*>(&b.listView()) : &b.iconView();
      view->setFocus();
      for (const char* k = c.keys; *k; ++k)
        QTest::keyClick(view, *k);
      ASSERT_EQ(b.SelectedCount(), 1);
      EXPECT_EQ(b.item(b.ListIndex()).As<browserItem>()->Name, c.selected);
    }
  }
}

TEST_F(IconSelection, CommandUpShowsTheParentAndAtARootTheComputer) {
  multiViewFileBrowser& b = browser();
  FolderItemRef inner = folder("outer/inner");
  b.DisplayItem(Variant(inner));
  key(std::string(1, char(30)), Qt::ControlModifier);
  EXPECT_EQ(b.currentView.As<FolderItem>()->Name(), "outer");

  // The root has no parent folder, so the browser asks computerPlace for what to show. The checks
  // compare pointers: the view must hold this very collection, not an equal one.
  auto computer = std::make_shared<browserItemCollection>();
  computer->Name = "Computer";
  b.computerPlace = [computer] { return Variant(computer); };
  b.DisplayItem(Variant(FolderItem::FromPath("/")));
  key(std::string(1, char(30)), Qt::ControlModifier);
  EXPECT_EQ(b.currentView.As<browserItemCollection>(), computer);
  key(std::string(1, char(30)), Qt::ControlModifier); // a collection: nothing
  EXPECT_EQ(b.currentView.As<browserItemCollection>(), computer);
}

TEST_F(IconSelection, HighLightItemPartialExactAndEmpty) {
  FolderItemRef place = folder("names");
  for (const char* n : {"IMG_1.jpg", "img", "photo.img", "other"})
    file(std::string("names/") + n);
  multiViewFileBrowser& b = browser();
  b.DisplayItem(Variant(place));
  auto names = [&] {
    std::vector<std::string> out;
    for (int i : selected())
      out.push_back(b.item(i).As<browserItem>()->Name);
    return out;
  };
  b.HighLightItem("IMG", true);
  EXPECT_EQ(names(), (std::vector<std::string>{"IMG_1.jpg", "img", "photo.img"}));
  // Without partial matching the whole name has to be equal, though still in any case, so "IMG"
  // finds "img" but not "IMG_1.jpg".
  b.HighLightItem("IMG", false);
  EXPECT_EQ(names(), (std::vector<std::string>{"img"}));
  // Every name contains the empty string, yet an empty search clears the selection instead of
  // selecting everything.
  b.HighLightItem("", true);
  EXPECT_TRUE(names().empty());
}

TEST_F(IconSelection, HighlightScrollsAnItemIntoView) {
  showFiles(60);
  multiViewFileBrowser& b = browser();
  // Painted first so that the scroll range exists. The last of 60 items is in the bottom row, so
  // bringing it into view means scrolling to the maximum.
  b.iconView().grab();
  ASSERT_EQ(b.iconViewScrollbar().value(), 0);
  b.HighLightItem("f59", false);
  EXPECT_EQ(b.iconViewScrollbar().value(), b.iconViewScrollbar().maximum());
}

TEST_F(IconSelection, SelectAllAndNoneReportOnce) {
  multiViewFileBrowser& b = browser();
  QSignalSpy changed(&b, &multiViewFileBrowser::SelectionChanged);
  b.SelectAll();
  EXPECT_EQ(b.SelectedCount(), b.Count());
  EXPECT_EQ(changed.count(), 1);
  b.UnselectAll();
  EXPECT_EQ(b.SelectedCount(), 0);
  EXPECT_EQ(changed.count(), 2);
  // An index past the selection throws; it does not give a null Variant.
  EXPECT_THROW(b.SelectedItem(0), OutOfBoundsException);
}

} // namespace
