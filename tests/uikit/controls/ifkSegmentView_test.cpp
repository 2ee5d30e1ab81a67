/*
 * Drives a segmented control with mouse and key events and checks its hit testing, selection,
 * keyboard focus and drawing. Tests fill the public Segment list through add(), and a paint then
 * works out the width that the automatic segments share, so hits on those need a paint() first.
 * Drawing is checked in two ways: the recorder holds the arguments of theme calls from the last
 * paint, and palette looks are read as pixels from a grabbed image. Overrides of system version,
 * theme and log sink are global, so each test that sets one also puts it back.
 */
#include "uikit/controls/ifkSegmentView.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/carbon/Appearance.h"
#include "platform/corefoundation/CarbonCore.h"
#include "platform/corefoundation/SystemLibraries.h"
#include "platform/framework/System.h"
#include "tests/uikit/UikitTestSupport.h"

// mValue is the index of the segment with the keyboard focus, which is separate from the Selected
// flags. hit() takes an x in the control's own coordinates and gives an empty reference when no
// segment answers.
class ifkSegmentViewTestAccess {
public:
  static double autoWidth(const ifkSegmentView& v) { return v.autoSegWidth; }
  static int focusIndex(const ifkSegmentView& v) { return v.mValue; }
  static SegmentViewPieceRef hit(ifkSegmentView& v, int x) { return v.selectSeg(x); }
};

namespace {

using Access = ifkSegmentViewTestAccess;

// The control is 100 wide and lies at (10, 20) in the window. Clicks and hits count from its own
// left edge, while recorded theme calls use window coordinates, so the first face starts at x 10.
class Segments : public ::testing::Test {
protected:
  Segments() : window(300, 120), view(&window) {
    view.setGeometry(10, 20, 100, 24);
    view.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }
  // A width of -1 leaves the segment automatic, while 0 is a real width of nothing. The caption
  // also becomes the tag, which LookUps relies on. The returned reference lets a test set further
  // flags in the same line.
  SegmentViewPieceRef add(const std::string& caption, int width = -1) {
    view.AddSegment(caption, nullptr, Variant(caption));
    view.Segment.back()->Width = width;
    return view.Segment.back();
  }
  // repaint() draws before it returns, unlike update(), so the calls can be read at once. Clearing
  // first keeps those of an earlier paint out.
  void paint() {
    recorder.calls.clear();
    view.repaint();
  }
  void click(int x) { QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(x, 12)); }

  uikittest::TestWindow window;
  ifkSegmentView view;
  uikittest::ContextRecorder recorder;
  std::vector<std::string> actions;
};

TEST_F(Segments, AutomaticWidthsShareTheFreeWidth) {
  add("A");
  add("B");
  add("C");
  EXPECT_EQ(Access::autoWidth(view), 0); // before the first paint
  EXPECT_FALSE(Access::hit(view, 10));
  paint();
  EXPECT_EQ(Access::autoWidth(view), 33);
  // With three segments, 98 of the 100 pixels are shared out: 98 / 3 rounds to 33, which puts the
  // edges at 0, 33, 66 and 99. With one segment fixed at 40 the other two get (98 - 40) / 2 = 29.
  EXPECT_EQ(Access::hit(view, 32), view.Segment[0]);
  EXPECT_FALSE(Access::hit(view, 33)); // edges belong to no segment
  EXPECT_EQ(Access::hit(view, 34), view.Segment[1]);
  EXPECT_EQ(Access::hit(view, 98), view.Segment[2]);
  EXPECT_FALSE(Access::hit(view, 0));
  EXPECT_FALSE(Access::hit(view, 99));

  view.Segment[0]->Width = 40;
  paint();
  EXPECT_EQ(Access::autoWidth(view), 29);
}

TEST_F(Segments, BeforeThePaintOnlyFixedSegmentsAreHit) {
  add("A", 30);
  add("B");
  add("Z", 0);
  EXPECT_EQ(Access::hit(view, 15), view.Segment[0]);
  EXPECT_FALSE(Access::hit(view, 31));
  paint();
  EXPECT_EQ(Access::hit(view, 31), view.Segment[1]);
  // B takes what is left, 98 - 30 = 68, and so runs from 30 to 98. The last segment begins and
  // ends at 98, and as edges don't count, no x can hit it.
  EXPECT_FALSE(Access::hit(view, 98)); // the zero-width segment
}

// Clicks, the pressed state and tool tips all leave out such segments, so even the tip set on the
// disabled one never shows.
TEST_F(Segments, DisabledAndUnclickableSegmentsAreNeverHit) {
  add("A", 40)->Enabled = false;
  add("B", 40)->Unclickable = true;
  view.Segment[0]->ToolTip = "tip";
  view.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  click(20);
  click(60);
  EXPECT_TRUE(actions.empty());
  EXPECT_FALSE(view.Segment[0]->Pressed);
  uikittest::Hover(view, QPoint(20, 12));
  EXPECT_EQ(view.HelpTag(), "");
}

TEST_F(Segments, ToolTipsFollowTheMouse) {
  add("A", 40)->ToolTip = "first";
  add("B", 40);
  uikittest::Hover(view, QPoint(20, 12));
  EXPECT_EQ(view.HelpTag(), "first");
  uikittest::Hover(view, QPoint(60, 12));
  EXPECT_EQ(view.HelpTag(), "");
}

// Pressed moves along with the mouse, and the segment under the release is the one selected and
// reported, not the one where the press began. Two segments of 40 end at 80, so 95 lies off both.
TEST_F(Segments, TheReleaseActsOnTheSegmentUnderTheMouse) {
  auto a = add("A", 40), b = add("B", 40);
  view.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_TRUE(a->Pressed);
  QTest::mouseMove(&view, QPoint(60, 12));
  EXPECT_FALSE(a->Pressed);
  EXPECT_TRUE(b->Pressed);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(60, 12));
  EXPECT_FALSE(b->Pressed);
  EXPECT_EQ(actions, std::vector<std::string>{"B"});
  EXPECT_TRUE(b->Selected);
  EXPECT_FALSE(a->Selected);

  // Off every segment the last pressed one stays pressed, and nothing acts.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 12));
  QTest::mouseMove(&view, QPoint(95, 12));
  EXPECT_TRUE(a->Pressed);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(95, 12));
  EXPECT_FALSE(a->Pressed);
  EXPECT_EQ(actions.size(), 1u);
}

// The default mode keeps one segment selected, mode 1 switches each on and off by itself, mode 2
// acts without selecting, and an unknown mode such as 7 does nothing. The action count runs 2, 4,
// 5 and stays at 5.
TEST_F(Segments, ModesDecideTheSelection) {
  auto a = add("A", 40), b = add("B", 40);
  view.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  click(20);
  click(20); // already selected: stays so, and acts again
  EXPECT_TRUE(a->Selected);
  EXPECT_EQ(actions.size(), 2u);
  view.Mode = 1;
  click(60);
  EXPECT_TRUE(b->Selected);
  EXPECT_TRUE(a->Selected);
  click(60);
  EXPECT_FALSE(b->Selected);
  view.Mode = 2;
  click(60);
  EXPECT_FALSE(b->Selected);
  EXPECT_EQ(actions.size(), 5u);
  view.Mode = 7;
  click(60);
  EXPECT_EQ(actions.size(), 5u);
}

TEST_F(Segments, AnOwnerTakingThePressStillGetsTheAction) {
  auto a = add("A", 40);
  // Returning true takes the press from the control, so Pressed is never set. The release still
  // finds the segment and calls Action, so such an owner hears of the click twice.
  view.MouseDown = [](int, int, const SegmentViewPieceRef&) { return true; };
  view.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_FALSE(a->Pressed);
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 12));
  EXPECT_EQ(actions, std::vector<std::string>{"A"});
}

TEST_F(Segments, KeysMoveTheFocusAndSpaceActs) {
  add("A", 20);
  add("B", 20)->Unclickable = true;
  add("C", 20);
  add("D", 20)->Unclickable = true;
  view.Action = [&](const SegmentViewPieceRef& s) { actions.push_back(s->Caption); };
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Left);
  EXPECT_EQ(Access::focusIndex(view), 0);
  QTest::keyClick(&view, Qt::Key_Right); // passes over B
  EXPECT_EQ(Access::focusIndex(view), 2);
  QTest::keyClick(&view, Qt::Key_Right); // only D, unclickable, lies ahead
  EXPECT_EQ(Access::focusIndex(view), 2);
  QTest::keyClick(&view, Qt::Key_Space);
  EXPECT_EQ(actions, std::vector<std::string>{"C"});
  EXPECT_TRUE(view.Segment[2]->Selected);
  EXPECT_FALSE(view.Segment[2]->Pressed);
  // Tab goes one segment at a time and stops on the unclickable D, which the arrow keys had
  // refused to move to.
  QTest::keyClick(&view, Qt::Key_Tab);
  EXPECT_EQ(Access::focusIndex(view), 3);
  // Space on an unclickable or disabled segment does nothing.
  QTest::keyClick(&view, Qt::Key_Space);
  EXPECT_EQ(actions.size(), 1u);
  // The arrows pass over unclickable segments but not disabled ones: from D they go to C, over B
  // to A, and stay there. Had A been passed over too, the focus would have stayed on C and Space
  // would have acted.
  view.Segment[0]->Enabled = false;
  QTest::keyClick(&view, Qt::Key_Left);
  QTest::keyClick(&view, Qt::Key_Left);
  QTest::keyClick(&view, Qt::Key_Left);
  QTest::keyClick(&view, Qt::Key_Space);
  EXPECT_EQ(actions.size(), 1u);
}

TEST_F(Segments, TabOnTheLastSegmentHandsTheFocusOn) {
  add("A", 20);
  add("B", 20);
  // Declared after the fixture's window, it is destroyed first and takes itself off the window's
  // children, so the window doesn't delete it again.
  QLineEdit next(&window);
  next.setGeometry(150, 20, 60, 20);
  next.show();
  QWidget::setTabOrder(&view, &next);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Tab);
  // Within the control Tab only moves the index, and Qt's own focus stays on the widget. On the
  // last segment the index stays at 1 and Qt passes the focus to the next widget.
  EXPECT_TRUE(view.QWidget::hasFocus());
  EXPECT_EQ(Access::focusIndex(view), 1);
  QTest::keyClick(&view, Qt::Key_Tab);
  EXPECT_EQ(Access::focusIndex(view), 1);
  EXPECT_TRUE(next.hasFocus());
}

TEST_F(Segments, AnEmptyControl) {
  // Count() gives the index of the last segment, not their number: -1 when empty and 1 for two
  // segments. A loop over it has to include the end value.
  EXPECT_EQ(view.Count(), -1);
  EXPECT_FALSE(view.SelectedSegment());
  EXPECT_FALSE(view.SegmentByTag(Variant("A")));
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClick(&view, Qt::Key_Space);
  click(20);
  EXPECT_EQ(Access::focusIndex(view), 0);
}

TEST_F(Segments, LookUps) {
  add("A");
  add("B");
  view.Segment[1]->Tag = Variant("A");
  EXPECT_EQ(view.Count(), 1);
  // Both segments now carry the tag "A", and the search returns the first in order.
  EXPECT_EQ(view.SegmentByTag(Variant("A")), view.Segment[0]);
  view.Segment[1]->Selected = true;
  EXPECT_EQ(view.SelectedSegment(), view.Segment[1]);
}

TEST_F(Segments, ANilEntryIsLoggedAndHitsNothing) {
  add("A", 40);
  view.Segment.push_back(nullptr);
  std::vector<std::string> log;
  System::SetLogSinkForTesting([&](const std::string& l) { log.push_back(l); });
  // The first segment ends at 40, so the search for 60 goes on to the empty entry at index 1. It
  // must log that index and give no hit instead of following the null reference.
  EXPECT_FALSE(Access::hit(view, 60));
  // The sink holds a reference to the local log, so it is taken off before that goes out of scope.
  System::SetLogSinkForTesting(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"SegmentView Nil Segment 1"});
}

// --- Drawing ---

struct SegmentFace {
  double x, y, w, h;
  int state, value, size, kind, position, adornment;
};

// Unpacks the recorded arguments by position, in the same order as the fields above, so the struct
// and the recorder's order have to change together. Faces come out in the order they were drawn,
// here from left to right.
std::vector<SegmentFace> segmentFaces(const RecordingContext& r) {
  std::vector<SegmentFace> out;
  for (const auto& c : r.named("HIThemeDrawSegment")) {
    const auto& a = c.args;
    out.push_back(
        {a[0], a[1], a[2], a[3], int(a[4]), int(a[5]), int(a[6]), int(a[7]), int(a[8]), int(a[9])});
  }
  return out;
}

TEST_F(Segments, ThemeSegmentsCarryPositionsAndSeparators) {
  add("A", 30);
  add("B");
  add("C", 20);
  view.Segment[1]->Selected = true;
  view.Segment[2]->Enabled = false;
  paint();
  const auto f = segmentFaces(recorder.calls);
  ASSERT_EQ(f.size(), 3u);
  // Positions are 0 for the first, 1 for a middle and 2 for the last segment; a segment alone gets
  // 3. Adornment 16 goes to each but the last.
  EXPECT_EQ(f[0].position, 0);
  EXPECT_EQ(f[1].position, 1);
  EXPECT_EQ(f[2].position, 2);
  EXPECT_EQ(f[0].adornment, 16);
  EXPECT_EQ(f[1].adornment, 16);
  EXPECT_EQ(f[2].adornment, 0);
  EXPECT_EQ(f[0].x, 10);
  EXPECT_EQ(f[1].x, 40);
  // The automatic segment gets 98 - 30 - 20 = 48. It starts at 10 + 30 = 40, which puts the last
  // one at 40 + 48 = 88.
  EXPECT_EQ(f[1].w, 48);
  EXPECT_EQ(f[2].x, 88);
  EXPECT_EQ(f[1].value, 1);
  EXPECT_EQ(f[1].state, 1);
  EXPECT_EQ(f[2].state, 0);
  EXPECT_EQ(f[0].h, 24);

  // Before 10.5 a selected segment is drawn pressed down.
  SetSystemVersionForTesting(0x1049);
  paint();
  EXPECT_EQ(segmentFaces(recorder.calls)[1].state, 3);
  SetSystemVersionForTesting(0);
}

TEST_F(Segments, OneSegmentAloneAndTheFocusRing) {
  add("A");
  view.setFocus();
  paint();
  auto f = segmentFaces(recorder.calls);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].position, 3);
  EXPECT_EQ(f[0].adornment, 4);
  view.Size(2);
  paint();
  f = segmentFaces(recorder.calls);
  // Size numbers of the control aren't those of the theme call: 2 arrives there as 1.
  EXPECT_EQ(f[0].size, 1);
  view.Style(1);
  paint();
  EXPECT_EQ(segmentFaces(recorder.calls)[0].kind, 1);
}

TEST_F(Segments, ButtonStylesDrawAPixelWider) {
  add("A", 30);
  add("B", 30);
  view.Style(2);
  view.Size(1);
  paint();
  auto buttons = recorder.calls.named("HIThemeDrawButton");
  ASSERT_EQ(buttons.size(), 2u);
  // The second button starts at 10 + 30 = 40 and is 31 wide for a segment of 30, so neighbouring
  // buttons overlap by one pixel.
  EXPECT_TRUE(near(buttons[1].args, {40, 20, 31, 22, 1, 31, 0, 0, 0}));
  view.Style(4);
  view.Segment[0]->Selected = true;
  paint();
  buttons = recorder.calls.named("HIThemeDrawButton");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(near(buttons[0].args, {10, 25, 31, 25, 1, 36, 1, 0, 0}));
  uikittest::Hover(view, QPoint(45, 12));
  paint();
  // The fifth argument is the state; hovering over the second segment, which runs from 30 to 60,
  // changes it from 1 to 6.
  EXPECT_EQ(recorder.calls.named("HIThemeDrawButton")[1].args[4], 6);
}

TEST_F(Segments, WithoutTheThemeSegmentCallThereAreNoFaces) {
  add("Caption", 80);
  view.Style(3);
  // Hides the function only until the end of this test. The palette style needs it to be present
  // as well, though its faces are checked by pixels and not by recorded calls.
  SystemLibraries::ScopedHiddenFunction hidden("Carbon", "HIThemeDrawSegment");
  const QImage img = uikittest::Grab(view);
  // No palette face: the window's background shows where a face would be.
  EXPECT_NE(img.pixel(2, 2), qRgb(0xEB, 0xEB, 0xEB));
}

TEST_F(Segments, PaletteLooksAreExact) {
  // Empty captions keep text off the sampled pixels. The segments run from 0 to 30, 30 to 60 and
  // 60 to 90, so x 5 lies in a plain one, 30 on the boundary and 45 in the selected one.
  add("", 30);
  add("", 30);
  add("", 30);
  view.Segment[1]->Selected = true;
  view.Style(3);
  view.resize(100, 25);
  QImage img = uikittest::Grab(view);
  EXPECT_EQ(img.pixel(5, 0), qRgb(0x8C, 0x8C, 0x8C));
  EXPECT_EQ(img.pixel(5, 5), qRgb(0xED, 0xED, 0xED));
  EXPECT_EQ(img.pixel(30, 5), qRgb(0xCC, 0xCC, 0xCC)); // the separator
  EXPECT_EQ(img.pixel(45, 5), qRgb(0x8A, 0xB8, 0xED));
  EXPECT_EQ(img.pixel(45, 24), qRgb(0x80, 0x80, 0x80));
  // The colour of a selected segment follows the system appearance, so the same pixel is read
  // again under graphite. The override is then lifted with nullopt.
  SetThemeIdentifierForTesting("com.apple.theme.appearance.aqua.graphite");
  img = uikittest::Grab(view);
  EXPECT_EQ(img.pixel(45, 5), qRgb(0xA7, 0xB1, 0xBD));
  SetThemeIdentifierForTesting(std::nullopt);

  // The palette background: one grey per row across the whole control.
  view.Segment.clear();
  view.Style(4);
  img = uikittest::Grab(view);
  EXPECT_EQ(img.pixel(0, 0), qRgb(0xE9, 0xE9, 0xE9));
  EXPECT_EQ(img.pixel(99, 12), qRgb(0xDB, 0xDB, 0xDB));
  EXPECT_EQ(img.pixel(50, 23), qRgb(0xD0, 0xD0, 0xD0));
}

} // namespace
