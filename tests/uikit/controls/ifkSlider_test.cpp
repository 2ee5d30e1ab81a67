/*
 * Sends mouse and key events to a real ifkSlider in a test window and checks its value, its
 * callbacks and the arguments of its theme drawing calls. The fixture gathers what ValueChanged
 * reports in changes, while track() forces a repaint and unpacks the last recorded draw. The
 * slider is 115 pixels long with a 15-pixel thumb, which leaves 100 pixels of travel for the
 * values 0 to 100, one value a pixel.
 */
#include "uikit/controls/ifkSlider.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/uikit/UikitTestSupport.h"

namespace {

class OpenSlider : public ifkSlider {
public:
  using ifkSlider::GetThumbWidth;
  using ifkSlider::GetValueFromCoords;
  using ifkSlider::ifkSlider;
};

// The track record of the last draw, by name.
struct Track {
  int kind;
  double x, y, w, h;
  // attributes is a set of bits: in these tests 1 is clear on a square slider, 8 is clear while a
  // ghost is drawn, and 32 is set with the focus. enable runs against its name, 0 for an enabled
  // slider and 1 for a disabled one.
  int min, max, value, attributes, enable, thumbDir, press;
  double gx, gy, gw, gh;
};

class Slider : public ::testing::Test {
protected:
  Slider() : window(300, 200), slider(&window) {
    slider.setGeometry(10, 20, 115, 24);
    slider.Maximum = 100;
    slider.show();
    (void)QTest::qWaitForWindowExposed(&window);
    slider.ValueChanged = [this] { changes.push_back(slider.value()); };
  }
  Track track() {
    // Cleared first, so that the recorder holds this repaint only. The slider has to be visible:
    // Qt paints nothing for a hidden widget, and back() needs at least one call.
    recorder.calls.clear();
    slider.repaint();
    const auto a = recorder.calls.named("HIThemeDrawTrack").back().args;
    return Track{int(a[0]), a[1],      a[2],      a[3],      a[4],       int(a[5]),
                 int(a[6]), int(a[7]), int(a[8]), int(a[9]), int(a[10]), int(a[11]),
                 a[12],     a[13],     a[14],     a[15]};
  }

  uikittest::TestWindow window;
  OpenSlider slider;
  uikittest::ContextRecorder recorder;
  std::vector<int> changes;
};

TEST_F(Slider, ValuesClampAndOnlyChangesAreReported) {
  slider.Minimum = 10;
  slider.Maximum = 5;
  slider.value(7);
  // The bounds are crossed: 7 is under Minimum 10 and over Maximum 5, and Maximum wins.
  EXPECT_EQ(slider.value(), 5);
  slider.value(5);
  EXPECT_EQ(changes, std::vector<int>{5});
  slider.Maximum = 2; // takes effect at the next setting only
  EXPECT_EQ(slider.value(), 5);
  QLineEdit field;
  slider.connectedControl = &field;
  slider.Minimum = -50;
  slider.value(-20);
  EXPECT_EQ(field.text(), "-20");
}

// A value is limited when it is set and only the result is kept: 50 becomes 0 under the old
// Maximum, and raising Maximum to 100 does not bring it back. Bounds go first, then the value.
TEST(SliderOrder, StoredPropertiesClampAgainstTheOldMaximum) {
  uikittest::TestWindow window;
  ifkSlider s(&window);
  s.value(50); // Maximum still 0
  s.Maximum = 100;
  s.Minimum = 0;
  EXPECT_EQ(s.value(), 0);
}

TEST_F(Slider, ThePointUnderTheMouseIsTheThumbsCentre) {
  EXPECT_EQ(slider.GetThumbWidth(), 15);
  EXPECT_EQ(slider.GetValueFromCoords(7, 0), 0);
  // The results fit half a thumb, 7.5, taken off the position and the fraction dropped: 57 leaves
  // 49.5 and gives 49, 58 leaves 50.5 and gives 50.
  EXPECT_EQ(slider.GetValueFromCoords(57, 0), 49);
  EXPECT_EQ(slider.GetValueFromCoords(58, 0), 50);
  EXPECT_EQ(slider.GetValueFromCoords(500, 0), 100);
  slider.resize(24, 24); // square: vertical
  EXPECT_EQ(slider.GetValueFromCoords(0, 24), 100);
  // The thumb takes the whole length, so there is no travel to divide by and the answer has to be
  // 0.
  slider.resize(15, 10); // no longer than the thumb
  EXPECT_EQ(slider.GetValueFromCoords(12, 0), 0);
}

TEST_F(Slider, ALivePressMovesTheValueAtOnce) {
  slider.LiveScroll = true;
  int started = 0, stopped = 0;
  slider.DraggingStarted = [&] { ++started; };
  slider.DraggingStopped = [&] { ++stopped; };
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(58, 12));
  EXPECT_EQ(slider.value(), 50);
  EXPECT_EQ(started, 1);
  QTest::mouseMove(&slider, QPoint(108, 12));
  EXPECT_EQ(slider.value(), 100);
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(108, 12));
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(changes, (std::vector<int>{50, 100}));
}

TEST_F(Slider, AGhostFollowsAndTheReleaseSetsTheValue) {
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(58, 12));
  EXPECT_TRUE(changes.empty());
  Track t = track();
  EXPECT_EQ(t.attributes & 8, 0);
  EXPECT_EQ(t.gx, 10 + 50);
  EXPECT_EQ(t.gy, 20);
  EXPECT_EQ(t.gw, 12);
  EXPECT_EQ(t.gh, 12);
  QTest::mouseMove(&slider, QPoint(33, 12));
  EXPECT_EQ(track().gx, 10 + 25);
  // The release point decides, not the last move at 33: 108 gives 100.
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(108, 12));
  EXPECT_EQ(changes, std::vector<int>{100});
  t = track();
  EXPECT_EQ(t.attributes & 8, 8);
  EXPECT_EQ(t.gw, 0);
}

TEST_F(Slider, AnOwnersPressAndADisabledSlider) {
  int started = 0, stopped = 0, downs = 0, ups = 0;
  slider.DraggingStarted = [&] { ++started; };
  slider.DraggingStopped = [&] { ++stopped; };
  slider.MouseDown = [&](int, int) {
    ++downs;
    // True claims the press: DraggingStarted is not raised and the value stays until the mouse
    // moves.
    return true;
  };
  slider.MouseUp = [&](int, int) { ++ups; };
  slider.LiveScroll = true;
  QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(58, 12));
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(changes.empty());
  QTest::mouseMove(&slider, QPoint(108, 12)); // the drag is handled as usual
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(108, 12));
  EXPECT_EQ(changes, std::vector<int>{100});

  // This owner would let a press through, so started staying at 0 is owed to the disabled state
  // alone.
  slider.MouseDown = [&](int, int) {
    ++downs;
    return false;
  };
  // Disabled, the slider and its owner hear nothing of the press.
  slider.Enabled(false);
  QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(10, 12));
  slider.setFocus();
  QTest::keyClick(&slider, Qt::Key_Left);
  EXPECT_EQ(slider.value(), 100);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(started, 0);
}

TEST_F(Slider, ArrowKeysStepByTheTicksAndPassOn) {
  int passedOn = 0;
  // Qt offers a key event that a widget has not accepted to its parent, so the filter on the
  // window counts the keys the slider passes on. Shift is left out because QTest sends it as a key
  // press of its own.
  struct Watch : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Shift)
        ++*n;
      return false;
    }
  } watch;
  watch.n = &passedOn;
  window.installEventFilter(&watch);
  slider.setFocus();
  slider.value(50);
  // Without tick marks the step is 10. Ten marks over a range of 100 give 100 / 10, again 10, and
  // Shift makes the step 1.
  QTest::keyClick(&slider, Qt::Key_Right);
  EXPECT_EQ(slider.value(), 60);
  slider.NumTickMarks = 10;
  QTest::keyClick(&slider, Qt::Key_Right);
  EXPECT_EQ(slider.value(), 70);
  QTest::keyClick(&slider, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(slider.value(), 69);
  slider.NumTickMarks = 200; // a step below 1 is 10
  QTest::keyClick(&slider, Qt::Key_Left);
  EXPECT_EQ(slider.value(), 59);
  QTest::keyClick(&slider, Qt::Key_Up);
  EXPECT_EQ(slider.value(), 100);
  QTest::keyClick(&slider, Qt::Key_Down);
  EXPECT_EQ(slider.value(), 0);
  EXPECT_EQ(passedOn, 6);
}

TEST_F(Slider, TrackKindsAndAttributes) {
  // track is the number expected in the draw. For kind 1 an empty range matters too: size 2 draws
  // 3 with Maximum 100 but 4 with Maximum 0.
  struct Case {
    int kind, size, maximum, track;
  };
  for (const Case& c : {Case{0, 0, 100, 2}, Case{0, 2, 100, 6}, Case{0, 3, 100, 10},
                        Case{1, 1, 100, 7}, Case{1, 1, 0, 8}, Case{1, 2, 100, 3}, Case{1, 2, 0, 4},
                        Case{1, 3, 0, 12}, Case{2, 3, 100, 5}, Case{3, 0, 100, 0},
                        Case{3, 2, 100, 1}, Case{3, 3, 100, 9}, Case{7, 2, 100, 0}}) {
    slider.Kind(c.kind);
    slider.Size(c.size);
    slider.Maximum = c.maximum;
    EXPECT_EQ(track().kind, c.track) << c.kind << "/" << c.size << "/" << c.maximum;
  }
  slider.Kind(2);
  slider.Size(2);
  EXPECT_EQ(track().h, 12); // the relevance bar's own height
  slider.Kind(0);
  slider.Size(0);
  slider.Maximum = 100;
  Track t = track();
  EXPECT_EQ(t.attributes, 1 | 4 | 8);
  EXPECT_EQ(t.thumbDir, 0);
  EXPECT_EQ(t.enable, 0);
  slider.NumTickMarks = 10;
  slider.TickDirection = 1;
  EXPECT_EQ(track().thumbDir, 2);
  EXPECT_EQ(recorder.calls.only("HIThemeDrawTrackTickMarks")[11], 10);
  slider.TickDirection = 0;
  EXPECT_EQ(track().thumbDir, 1);
  slider.setFocus();
  EXPECT_EQ(track().attributes & 32, 32);
  slider.Enabled(false);
  EXPECT_EQ(track().enable, 1);
  slider.resize(24, 24);
  EXPECT_EQ(track().attributes & 1, 0);
}

} // namespace
