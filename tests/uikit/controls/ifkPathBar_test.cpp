/*
 * Tests the path bar: where its items and navigation buttons lie, how captions collapse when room
 * is short, how history moves, and how each style treats the mouse and keys. Most tests build a
 * path with the fixture's path helper, whose closing Update lays out the row and fills
 * buttonWidths. They then take their click positions from those widths, because the text widths
 * depend on the font. Going back and forward moves snapshots, each a scroll position followed by
 * the pieces, between the history and future lists. The last tests check the shared pictures and
 * the row drawn from them.
 */
#include "uikit/controls/ifkPathBar.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "tests/uikit/UikitTestSupport.h"

class ifkPathBarTestAccess {
public:
  // Returned by reference so that a test can write its own layout and check hits without measuring
  // text.
  static std::vector<int32_t>& widths(ifkPathBar& b) { return b.buttonWidths; }
  static int32_t hit(const ifkPathBar& b, int x, int y) { return b.ButtonAtXY(x, y); }
  static std::vector<CollectionRef>& history(ifkPathBar& b) { return b.history; }
  static std::vector<CollectionRef>& future(ifkPathBar& b) { return b.future; }
  static int32_t pressed(const ifkPathBar& b) { return b.selectedID; }
  static const std::vector<PictureRef>& pieces() { return ifkPathBar::bGraphics; }
};

namespace {

using Access = ifkPathBarTestAccess;

class PathBar : public ::testing::Test {
protected:
  PathBar() : window(500, 120), bar(&window) {
    bar.setGeometry(0, 10, 400, 28);
    bar.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  SegmentViewPieceRef piece(const std::string& caption) {
    auto p = std::make_shared<SegmentViewPiece>();
    p->Caption = caption;
    // The tag equals the caption, so a handler that receives only the tag still tells which item
    // it was.
    p->Tag = Variant(caption);
    return p;
  }
  // Items are added without a refresh and laid out once at the end. The old path goes without
  // being recorded in the history, so tests control that through AddHistory.
  void path(std::initializer_list<std::string> captions) {
    bar.RemoveWholePath();
    for (const auto& c : captions)
      bar.AddItem(piece(c), false);
    bar.Update();
  }
  // Returns the unrounded width. Callers cut it to an int at the same point of the sum where they
  // expect the bar to do so.
  static double measured(const std::string& text) {
    static PictureRef p = Picture::Create(1, 1, 32);
    return p->graphics().StringWidth(text);
  }

  uikittest::TestWindow window;
  ifkPathBar bar;
  std::vector<std::string> actions;
};

TEST_F(PathBar, NavigationButtonHits) {
  bar.hasNavButtons(true);
  EXPECT_EQ(Access::hit(bar, 20, 10), -1); // both lists empty: no button
  // One entry is enough to bring up the back button, and its content does not matter for the hit.
  Access::history(bar).push_back(Collection::Create());
  struct Case {
    int x, y, hit;
  };
  // The buttons cover rows 5 to 23, the 19 rows of their pictures, and the back button starts at
  // column 9.
  for (const Case& c : {Case{20, 4, -1}, Case{20, 5, -1010}, Case{20, 23, -1010}, Case{20, 24, -1},
                        Case{36, 10, -1010}, Case{9, 10, -1010}, Case{8, 10, -1}})
    EXPECT_EQ(Access::hit(bar, c.x, c.y), c.hit) << c.x << "," << c.y;
  Access::history(bar).clear();
  Access::future(bar).push_back(Collection::Create());
  // Column 36 belonged to the back button above and now belongs to the forward one: the two areas
  // overlap, and the list that has an entry decides.
  for (const Case& c :
       {Case{35, 10, -1011}, Case{62, 10, -1011}, Case{63, 10, -1}, Case{36, 10, -1011}})
    EXPECT_EQ(Access::hit(bar, c.x, c.y), c.hit) << c.x;
}

TEST_F(PathBar, ItemHitsFromTheLastLayout) {
  bar.AddItem(piece("a"), false);
  bar.AddItem(piece("b"), false);
  // The first width is the space before the row and the others belong to the items. Item 0
  // therefore ends at 72 + 50 = 122 and item 1 at 122 + 60 = 182, both ends included, and 183 hits
  // nothing.
  Access::widths(bar) = {72, 50, 60};
  struct Case {
    int x, hit;
  };
  for (const Case& c :
       {Case{71, -1}, Case{72, 0}, Case{122, 0}, Case{123, 1}, Case{182, 1}, Case{183, -1}})
    EXPECT_EQ(Access::hit(bar, c.x, 10), c.hit) << c.x;
}

TEST_F(PathBar, CaptionsCollapseFromTheRoot) {
  const std::string a = "Pictures", b = "Holidays 2009", c = "Portugal and Spain";
  const int wa = static_cast<int>(measured(a)), wb = static_cast<int>(measured(b)),
            wc = static_cast<int>(measured(c));
  // Room for the last caption and half of the middle one: the first two collapse.
  bar.resize(10 + 72 + wc + wb / 2, 28);
  // The bar keeps 5 pixels free at each end and 24 for each item besides its caption. The room is
  // therefore 72 + wc + wb / 2. Dropping the first caption still leaves the middle one too wide by
  // half, so it goes as well, and both shrink to 24.
  path({a, b, c});
  EXPECT_EQ(Access::widths(bar),
            (std::vector<int32_t>{5, 24, 24, static_cast<int>(24 + measured(c))}));
  // A row exactly as wide as the room shows every caption.
  int full = 0;
  // The sum is cut to an int after every caption and not once at the end, which can change the
  // total by a pixel.
  for (const auto& s : {a, b, c})
    full = static_cast<int>(full + 24 + measured(s));
  bar.resize(10 + full, 28);
  bar.Update();
  EXPECT_EQ(Access::widths(bar)[1], static_cast<int>(24 + measured(a)));
  (void)wa;
  // No room at all: every caption goes, then the items before the current one.
  bar.resize(30, 28);
  bar.Update();
  // Width 30 leaves 20 pixels, less than one bare item. The last item keeps its 24 all the same,
  // and the two before it drop to 0.
  EXPECT_EQ(Access::widths(bar), (std::vector<int32_t>{5, 0, 0, 24}));
  // With two widths of 0 the last item covers columns 5 to 29, so x 10 must skip the empty ones
  // and hit index 2.
  EXPECT_EQ(Access::hit(bar, 10, 10), 2);
}

TEST_F(PathBar, TheCurrentItemEndsInsideTheBar) {
  const std::string current = "A folder with a name far too long for the bar";
  // The last case is the hard one: twelve bare items need 12 * 24 = 288 pixels in a bar of 120, so
  // whole items have to go, not just captions.
  struct Case {
    int width;
    size_t items;
  } cases[] = {{200, 3}, {260, 6}, {120, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    bar.resize(c.width, 28);
    bar.RemoveWholePath();
    for (size_t i = 0; i + 1 < c.items; ++i)
      bar.AddItem(piece("Level " + std::to_string(i)), false);
    bar.AddItem(piece(current), false);
    bar.Update();
    const std::vector<int32_t>& w = Access::widths(bar);
    // The sum includes the space before the row, so it is the x where the last item ends.
    int32_t end = 0;
    for (int32_t v : w)
      end += v;
    EXPECT_LE(end, c.width - 5) << "the row's right end shows";
    EXPECT_GE(w.back(), 24) << "the current item is drawn";
    // Two pixels before the end must hit the current item under its index in the whole path, even
    // if earlier items have no width.
    EXPECT_EQ(Access::hit(bar, end - 2, 10), static_cast<int32_t>(c.items) - 1);
  }
  // With room for part of it, the current caption ends in an ellipsis.
  bar.resize(200, 28);
  path({"Pictures", current});
  // The lower limit shows that some letters survive the cut, the upper one that the caption really
  // was shortened.
  EXPECT_GT(Access::widths(bar).back(), 24 + static_cast<int>(measured("A f…")));
  EXPECT_LT(Access::widths(bar).back(), 24 + static_cast<int>(measured(current)));
}

TEST_F(PathBar, StyleZeroBecomesTwoAndCountIsTheLastIndex) {
  // Count gives the last index, so an empty bar answers -1 and three items answer 2.
  EXPECT_EQ(bar.Count(), -1);
  path({"a", "b", "c"});
  EXPECT_EQ(bar.Count(), 2);
  EXPECT_EQ(bar.Style(), 2);
}

TEST_F(PathBar, UpdateBeforeOpeningDoesNothing) {
  QWidget hidden;
  ifkPathBar closed(&hidden);
  closed.AddItem(piece("a"), true);
  closed.Style(1);
  // Adding an item makes room for its width, but without an open bar nothing is measured and both
  // entries stay 0.
  EXPECT_EQ(Access::widths(closed), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(closed.Style(), 1);
}

TEST_F(PathBar, HistoryOfAnEmptyBarRecordsNothingButEndsTheFuture) {
  Access::future(bar).push_back(Collection::Create());
  bar.AddHistory(5);
  EXPECT_TRUE(Access::history(bar).empty());
  // Forward steps end as soon as AddHistory is called, even if there is no path to record.
  EXPECT_TRUE(Access::future(bar).empty());
}

TEST_F(PathBar, TheSamePathIsNotSetAgain) {
  path({"root", "Folder"});
  // A snapshot holds the scroll position first and then the pieces from the root on.
  CollectionRef same = Collection::Create();
  same->Add(Variant(0));
  same->Add(Variant(piece("root")));
  auto last = piece("FOLDER");
  // This piece is another object with the same tag and a caption that differs only in case, and
  // the bar still takes it for the path it shows. It keeps its own pieces and records no history.
  last->Tag = bar.item.back()->Tag;
  same->Add(Variant(last));
  bar.FullPath(same);
  EXPECT_TRUE(Access::history(bar).empty());
  EXPECT_EQ(bar.item.back()->Caption, "Folder");
}

TEST_F(PathBar, GoBackBringsThePathAndItsScrollPosition) {
  path({"root", "A"});
  const SegmentViewPieceRef a = bar.item.back();
  // Stores root and A together with scroll position 33, which has to come back with them.
  bar.AddHistory(33);
  path({"root", "B"});
  bar.GetCurrentScrollPosition = [] { return 120; };
  std::vector<std::pair<std::string, int>> told;
  bar.NavButtonClicked = [&](const Variant& tag, int32_t scroll) {
    told.emplace_back(tag.StringValue(), scroll);
  };
  bar.GoBack();
  EXPECT_TRUE(Access::history(bar).empty());
  ASSERT_EQ(Access::future(bar).size(), 1u);
  // Collection counts from 1: entry 1 is the scroll position, 2 the root and 3 the item B. The 120
  // was asked from GetCurrentScrollPosition when the step was taken.
  EXPECT_EQ(Access::future(bar)[0]->Item(1).IntegerValue(), 120);
  EXPECT_EQ(Access::future(bar)[0]->Item(3).As<SegmentViewPiece>()->Caption, "B");
  // The same piece object comes back, not a copy.
  EXPECT_EQ(bar.item.back(), a);
  // The handler hears the tag of the restored last item and the stored scroll position, not the
  // current 120.
  EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{"A", 33}}));
  bar.GoForward();
  EXPECT_EQ(bar.item.back()->Caption, "B");
  EXPECT_EQ(Access::history(bar).size(), 1u);
  EXPECT_EQ(told.back(), (std::pair<std::string, int>{"B", 120}));
  // Setting a path records the one shown.
  CollectionRef other = Collection::Create();
  other->Add(Variant(0));
  other->Add(Variant(piece("C")));
  bar.FullPath(other);
  EXPECT_EQ(Access::history(bar).size(), 2u);
  EXPECT_EQ(bar.Count(), 0);
}

TEST_F(PathBar, BadSnapshotsAndIndexesChangeNothing) {
  path({"a"});
  EXPECT_THROW(bar.FullPath(CollectionRef()), NilObjectException);
  CollectionRef bad = Collection::Create();
  bad->Add(Variant(0));
  bad->Add(Variant("not a piece"));
  // The wrong entry is found before anything is replaced, so the path still has its one item
  // afterwards.
  EXPECT_THROW(bar.FullPath(bad), TypeMismatchException);
  EXPECT_THROW(bar.Insert(3, piece("x"), true), OutOfBoundsException);
  EXPECT_EQ(bar.Count(), 0);
  bar.Insert(0, piece("first"), true);
  // After the insert at the front there are two items, and an index equal to the number of items
  // appends. Index 3 with a single item was refused.
  bar.Insert(2, piece("last"), true);
  EXPECT_EQ(bar.item[0]->Caption, "first");
  EXPECT_EQ(bar.item[2]->Caption, "last");
}

TEST_F(PathBar, FlatRowTakesOnlyContextualClicks) {
  path({"a", "b"});
  bar.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  // The first width is the space before the row, so two pixels past it lie inside item 0. Adding
  // the width of item 0 gives a point in item 1.
  const int first = Access::widths(bar)[0] + 2;
  const int second = Access::widths(bar)[0] + Access::widths(bar)[1] + 2;
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(first, 12));
  EXPECT_TRUE(actions.empty());
  QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(first, 12));
  EXPECT_EQ(Access::pressed(bar), 0);
  // The pressed item follows the mouse, so the release acts on the item under it and not on the
  // one first pressed.
  QTest::mouseMove(&bar, QPoint(second, 12));
  EXPECT_EQ(Access::pressed(bar), 1);
  QTest::mouseRelease(&bar, Qt::RightButton, {}, QPoint(second, 12));
  EXPECT_EQ(actions, std::vector<std::string>{"b"});
  EXPECT_EQ(Access::pressed(bar), -1);
}

TEST_F(PathBar, PlainRowTakesOnlyTheNavigationButtons) {
  bar.Style(3);
  bar.hasNavButtons(true);
  path({"a"});
  bar.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  // In style 3 this point is inside the item, and still no Action comes.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(Access::widths(bar)[0] + 2, 12));
  EXPECT_TRUE(actions.empty());
}

TEST_F(PathBar, ButtonRowTakesPressesAnywhere) {
  bar.Style(1);
  path({"a", "b"});
  bar.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(390, 12)); // empty space
  // A press that hits nothing is tracked all the same, which is why sliding onto an item and
  // releasing there acts.
  EXPECT_EQ(Access::pressed(bar), -1);
  const int second = Access::widths(bar)[0] + Access::widths(bar)[1] + 2;
  QTest::mouseMove(&bar, QPoint(second, 12));
  EXPECT_EQ(Access::pressed(bar), 1);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(second, 12));
  EXPECT_EQ(actions, std::vector<std::string>{"b"});
}

TEST_F(PathBar, AReleaseOverAGoneItemRaisesNothing) {
  bar.Style(1);
  path({"a", "b"});
  bar.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  const int second = Access::widths(bar)[0] + Access::widths(bar)[1] + 2;
  QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(second, 12));
  // The pressed index 1 now points past the end of the list, so the release has to check it before
  // reading the item.
  bar.RemoveWholePath();
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(second, 12));
  EXPECT_TRUE(actions.empty());
}

TEST_F(PathBar, BackButtonTakesTheStepBack) {
  bar.hasNavButtons(true);
  path({"a"});
  bar.AddHistory(0);
  path({"b"});
  // Column 20 lies in the back button and column 50 in the forward button. The step back is what
  // fills the future list and lets the second click work.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_EQ(bar.item.back()->Caption, "a");
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(50, 12));
  EXPECT_EQ(bar.item.back()->Caption, "b");
}

TEST_F(PathBar, TheKeysWalkAndPressItsButtonsAndItems) {
  bar.Style(1);
  bar.hasNavButtons(true);
  path({"root", "a"});
  bar.AddHistory(0);
  path({"root", "a", "b"});
  bar.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  ASSERT_EQ(bar.focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "a stop of the Tab walk";
  const QColor ring = bar.palette().color(QPalette::Active, QPalette::Highlight);
  // Counts pixels of exactly the highlight colour, so zero means that no focus mark is drawn.
  auto ringed = [&] {
    const QImage shot = bar.grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        n += shot.pixelColor(x, y) == ring;
    return n;
  };
  EXPECT_EQ(ringed(), 0);
  // Qt gives keyboard focus only within the active window, so the window is activated first.
  window.activateWindow();
  bar.setFocus(Qt::TabFocusReason);
  EXPECT_GT(ringed(), 0) << "the mark shows where the keys act";
  // The mark starts on the current place; Left walks towards the root.
  QTest::keyClick(&bar, Qt::Key_Left);
  QTest::keyClick(&bar, Qt::Key_Space);
  EXPECT_EQ(actions, std::vector<std::string>{"a"});
  QTest::keyClick(&bar, Qt::Key_Right);
  QTest::keyClick(&bar, Qt::Key_Return);
  EXPECT_EQ(actions, (std::vector<std::string>{"a", "b"})) << "at the end Right stays there";
  // From b four steps pass a and root and end on the back button. Return there restores root and
  // a, which leaves two items and raises no Action.
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(&bar, Qt::Key_Left);
  QTest::keyClick(&bar, Qt::Key_Return);
  EXPECT_EQ(bar.item.size(), 2u) << "the back button took its step";
  EXPECT_EQ(actions.size(), 2u);
}

TEST(PathBarArtwork, PiecesAreExactAndShared) {
  uikittest::TestWindow window;
  ifkPathBar first(&window), second(&window);
  first.show();
  second.show();
  const auto& pieces = Access::pieces();
  ASSERT_EQ(pieces.size(), 9u);
  // Holding the reference lets the end of the test confirm that the shared list still has this
  // very picture.
  const PictureRef copy = pieces[0];
  const int widths[] = {3, 1, 3, 10, 4, 1, 10, 10, 4};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(pieces[i]->Height(), 19) << i;
    EXPECT_EQ(pieces[i]->Width(), widths[i]) << i;
    EXPECT_FALSE(pieces[i]->HasMask()) << i;
  }
  EXPECT_EQ(pieces[5]->Depth(), 32);
  EXPECT_EQ(pieces[1]->Depth(), 24);
  auto at = [&](int i, int x, int y) { return Color::FromPixel(pieces[i]->constScanLine(y)[x]); };
  EXPECT_EQ(at(0, 0, 0), RGB(0xA3, 0xA4, 0xA4));
  EXPECT_EQ(at(0, 2, 0), RGB(0x40, 0x40, 0x40));
  EXPECT_EQ(at(5, 0, 5), RGB(0xBC, 0xBC, 0xBC));
  EXPECT_EQ(at(3, 7, 8), RGB(0x42, 0x41, 0x41));
  EXPECT_EQ(at(3, 7, 9), RGB(0x42, 0x41, 0x41));
  EXPECT_EQ(at(1, 0, 16), RGB(0xAD, 0xAC, 0xAB));
  EXPECT_EQ(at(4, 3, 8), RGB(0xA8, 0xA8, 0xA7));
  // Allows one step of difference in each channel.
  auto near1 = [](Color a, Color b) {
    return std::abs(a.Red - b.Red) <= 1 && std::abs(a.Green - b.Green) <= 1 &&
           std::abs(a.Blue - b.Blue) <= 1;
  };
  // Piece 2 mirrors piece 0 and piece 8 mirrors piece 4: in a row of three, column 0 matches
  // column 2, and in a row of four it matches column 3.
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 3; ++x)
      EXPECT_TRUE(near1(at(2, x, y), at(0, 2 - x, y))) << x << "," << y;
    for (int x = 0; x < 4; ++x)
      EXPECT_TRUE(near1(at(8, x, y), at(4, 3 - x, y))) << x << "," << y;
  }
  // The arrows beside a pressed button: the chevron, the pressed body on its side.
  for (int i : {6, 7}) {
    EXPECT_EQ(at(i, 7, 8), RGB(0x42, 0x41, 0x41)) << i;
    EXPECT_EQ(at(i, 4, 0), RGB(0x3F, 0x40, 0x3F)) << i;
    EXPECT_EQ(at(i, 0, 18), RGB(0xDD, 0xDC, 0xDC)) << i;
  }
  EXPECT_EQ(at(6, 0, 5), RGB(0xBC, 0xBC, 0xBC));
  EXPECT_EQ(at(7, 9, 2), RGB(0x7F, 0x7F, 0x7E));
  EXPECT_EQ(at(7, 0, 5), at(3, 0, 5));
  // The shadow right of the chevron darkens the pressed body less with distance.
  EXPECT_LT(at(7, 5, 4).Red, at(7, 7, 4).Red);
  EXPECT_EQ(pieces[0], copy);
}

TEST_F(PathBar, TheButtonRowIsDrawnFromThePieces) {
  bar.Style(1);
  bar.hasNavButtons(true);
  path({"Only"});
  const QImage img = uikittest::Grab(bar);
  const auto& pieces = Access::pieces();
  // The grabbed image reports full alpha for each pixel, so the same bits are set in the picture's
  // value before comparing.
  auto piece = [&](int i, int x, int y) { return pieces[i]->constScanLine(y)[x] | 0xFF000000u; };
  // The back button's left end at (9, 5), the forward button's right end at (59, 5).
  EXPECT_EQ(img.pixel(9, 5), piece(0, 0, 0));
  // The back button starts at (9, 5), so (11, 14) is column 2, row 9 of piece 0. In the same way
  // (61, 14) is 2 columns past 59. Both buttons are drawn although the history is empty.
  EXPECT_EQ(img.pixel(11, 14), piece(0, 2, 9));
  EXPECT_EQ(img.pixel(61, 14), piece(2, 2, 9));
  EXPECT_EQ(img.pixel(35, 10), qRgb(0x3F, 0x40, 0x3F)); // the dividing line
  // One item: a left end at its start and a right end at its end.
  const int x = Access::widths(bar)[0], w = Access::widths(bar)[1];
  EXPECT_EQ(img.pixel(x, 5 + 3), piece(0, 0, 3));
  EXPECT_EQ(img.pixel(x + w - 1, 5 + 3), piece(2, 2, 3));
  // Column 4 is past the 3 pixel wide left end, so this is the one pixel wide middle piece,
  // repeated across the item.
  EXPECT_EQ(img.pixel(x + 4, 5 + 1), piece(1, 0, 1));
}

} // namespace
