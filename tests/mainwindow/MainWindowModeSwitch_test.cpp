// The mode switch: where each carrier rests and is parked after its slide,
// its Lock flags, the mode print and layouts returns to, the toolbar row
// built while the old mode still shows, the editor's floating windows and
// the info line.
#include <QActionEvent>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/menus/ToolButtons.h"
#include "borders/BorderSelector.h"
#include "tests/mainwindow/MainWindowTestSupport.h"
#include "uikit/windows/AnimationCore.h"

namespace {

using namespace lock;

// Switches the window between its modes (0 browser, 1 editor, 2 print and layouts) and checks
// where the panes end up and what changes around them. SwapDisplay sets DisplayPane, rebuilds the
// toolbar, closes the editor's floating windows and writes the info line at once, while the panes
// move only as the animation ticks. Tests of resting places therefore run the slides to their end
// through goTo or finishSlides, and tests of the switch itself look straight after SwapDisplay.
// The figures rest on a content area of 800 by 600.
class ModeSwitch : public MainWindowTest {
protected:
  // Any mode other than 0 and 1 gives the print and layouts pane, so callers must keep to 0, 1 and
  // 2.
  QWidget& carrier(int32_t mode) {
    if (mode == 0)
      return w().BrowserSeat();
    if (mode == 1)
      return w().EditorSeat();
    return w().myCombiner();
  }
  void goTo(int32_t mode) {
    w().SwapDisplay(mode);
    finishSlides();
  }
};

struct Change {
  int32_t from, to;
  // Where the carrier left behind is parked (its left; top -1), and its flags.
  int parkedLeft;
  // A resting pane has all four flags, and a parked one has lost at least one. A pane parked at
  // the left has lost R and one parked at the right has lost L, while going from 2 to 1 drops
  // both.
  int parkedLocks;
};

// W 800, H 600; the editor seat is W + 281 + 2 wide with the effect panel hidden.
const Change kChanges[] = {
    {0, 1, -802, L | T | B}, {0, 2, 802, T | R | B},  {1, 0, 800, T | R | B},
    {1, 2, 802, T | R | B},  {2, 0, -802, L | T | B}, {2, 1, -802, T | B},
};

TEST_F(ModeSwitch, EachChangeRestsTheNewCarrierAndParksTheOld) {
  // The table's figures hold for this size only, so any other size must stop the test here.
  ASSERT_EQ(w().ContentWidth(), 800);
  ASSERT_EQ(w().ContentHeight(), 600);
  // A pane overlaps the content by one pixel on each side: 800 + 2 = 802 wide, starting at -1. The
  // editor adds the 281 of the hidden effect panel, 800 + 281 + 2 = 1083. The print pane is 600
  // high, not 602.
  const QRect resting[] = {QRect(-1, -1, 802, 602), QRect(-1, -1, 1083, 602),
                           QRect(-1, -1, 802, 600)};
  const int restingLocks[] = {L | T | R | B, L | T | R | B, L | T | R | B};
  for (const Change& c : kChanges) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    // Runs to the end, so the old pane starts from its resting place and not from the middle of
    // the slide before.
    goTo(c.from);
    QWidget& leaving = carrier(c.from);
    // Taken before the switch, because parking may move the pane but must not resize it.
    const QSize leavingSize = leaving.size();
    w().SwapDisplay(c.to);
    EXPECT_EQ(w().DisplayPane, c.to);
    finishSlides();
    QWidget& entering = carrier(c.to);
    EXPECT_EQ(entering.geometry(), resting[c.to]);
    EXPECT_EQ(w().Locks(entering), restingLocks[c.to]);
    // At -802 a pane 802 wide ends just left of the content, and at 800 or more it starts beyond
    // the right edge. Either way none of it shows.
    EXPECT_EQ(leaving.geometry(), QRect(QPoint(c.parkedLeft, -1), leavingSize));
    EXPECT_EQ(w().Locks(leaving), c.parkedLocks);
    EXPECT_TRUE(entering.isVisible());
    EXPECT_TRUE(leaving.isHidden()) << "a parked pane holds no focus stop";
    if (c.to == 2) {
      // The print pane remembers the mode it was entered from, for the way back.
      EXPECT_EQ(w().myCombiner().PreviousDisplayPane, c.from);
    }
  }
}

TEST_F(ModeSwitch, AChangeMovesNothingUntilTheSlidesTick) {
  const QRect before = w().BrowserSeat().geometry();
  w().SwapDisplay(1);
  // No tick has run yet, so the old pane still stands where it was, although the new one has
  // already been placed at its starting point.
  EXPECT_EQ(w().BrowserSeat().geometry(), before);
  EXPECT_EQ(w().EditorSeat().geometry(), QRect(802, -1, 1083, 602)) << "waiting at the right";
  // Three ticks are too few to finish, so the editor must be somewhere strictly between its start
  // at 802 and its rest at -1.
  for (int i = 0; i < 3; ++i)
    AnimationCore::Tick();
  EXPECT_GT(w().EditorSeat().x(), -1);
  EXPECT_LT(w().EditorSeat().x(), 802);
  EXPECT_TRUE(w().BrowserSeat().isVisible()) << "shown while it slides out";
}

TEST_F(ModeSwitch, TheSameModeAgainMovesNothingButTheBrowserSeat) {
  // The pane is moved by hand so that a reset can be told from doing nothing. The browser pane is
  // put back without waiting for a tick; the editor pane below stays where it was left.
  w().BrowserSeat().move(5, 5);
  w().SwapDisplay(0);
  EXPECT_EQ(w().BrowserSeat().geometry(), QRect(-1, -1, 802, 602)) << "set at once";

  goTo(1);
  w().EditorSeat().move(3, 4);
  w().SwapDisplay(1);
  finishSlides();
  EXPECT_EQ(w().EditorSeat().pos(), QPoint(3, 4));

  goTo(2);
  ASSERT_EQ(w().myCombiner().PreviousDisplayPane, 1);
  const QRect combiner = w().myCombiner().geometry();
  w().SwapDisplay(2);
  finishSlides();
  EXPECT_EQ(w().myCombiner().geometry(), combiner);
  // Entering print and layouts from itself must not record 2 here, or the way back would lead to
  // the same mode.
  EXPECT_EQ(w().myCombiner().PreviousDisplayPane, 1);
  EXPECT_EQ(w().infotext().Text(), "");
}

TEST_F(ModeSwitch, ShowsTheEffectColumnWhenTheAdvancedSegmentIsOn) {
  ASSERT_EQ(w().PreviewTitle().Count(), 3);
  // Turned on before the switch, since the editor's width is chosen on entering. With the effect
  // column shown the pane is 802 wide instead of 1083, so the 281 no longer hang over the right
  // edge.
  w().PreviewTitle().Segment[3]->Selected = true;
  goTo(1);
  EXPECT_EQ(w().EditorSeat().geometry(), QRect(-1, -1, 802, 602));
  // The pane starts at -1, so 801 inside it is 800 in the content, exactly the right edge.
  EXPECT_EQ(w().savePanel().x() + w().savePanel().width(), 802 - 1) << "inside the window";
}

// Records the mode the window shows whenever the toolbar gains an item.
class ModeAtEachItem : public QObject {
public:
  explicit ModeAtEachItem(MainWindow& w) : w_(w) {}
  // Qt sends ActionAdded to a widget for each action it gains, so one mode is noted for each
  // toolbar item. Returning false lets the toolbar go on to handle the event itself.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ActionAdded)
      modes.push_back(w_.DisplayPane);
    return false;
  }
  std::vector<int32_t> modes;

private:
  // Held by reference, so the filter must not outlive the window.
  MainWindow& w_;
};

TEST_F(ModeSwitch, BuildsTheToolbarWhileTheOldModeShows) {
  ModeAtEachItem seen(w());
  w().rbToolBar().installEventFilter(&seen);
  w().SwapDisplay(1);
  // With no items noted, the count below would compare 0 with 0 and prove nothing.
  ASSERT_FALSE(seen.modes.empty());
  // Each item must have been added while DisplayPane was still 0, so the number of zeros equals
  // the number of items.
  EXPECT_EQ(std::count(seen.modes.begin(), seen.modes.end(), 0), int(seen.modes.size()));
  // Emptied so that the second switch is judged alone; its items must all have seen mode 1.
  seen.modes.clear();
  w().SwapDisplay(2);
  EXPECT_EQ(std::count(seen.modes.begin(), seen.modes.end(), 1), int(seen.modes.size()));
  w().rbToolBar().removeEventFilter(&seen);
}

TEST_F(ModeSwitch, LeavingTheEditorClosesTheBorderSelector) {
  for (int32_t to : {0, 2}) {
    goTo(1);
    // The flag and the selector are set up separately here. Leaving the editor has to close the
    // selector, and that close in turn clears the flag.
    w().BorderSelectorOpen = true;
    BorderSelector::Instance().Show();
    w().SwapDisplay(to);
    EXPECT_FALSE(BorderSelector::Existing()) << to;
    EXPECT_FALSE(w().BorderSelectorOpen) << "the selector's close clears it";
  }
}

TEST_F(ModeSwitch, LeavingTheEditorClosesTheColourPanel) {
  for (int32_t to : {0, 2}) {
    goTo(1);
    w().myColorPanel().ShowPanel(Color(10, 20, 30));
    // Unless the panel is really open first, finding it closed after the switch would show
    // nothing.
    ASSERT_TRUE(w().myColorPanel().PanelVisible());
    w().SwapDisplay(to);
    EXPECT_FALSE(w().myColorPanel().PanelVisible()) << to;
  }
}

TEST_F(ModeSwitch, LeavingTheEditorWithNoSelectorOpenOpensNone) {
  goTo(1);
  w().BorderSelectorOpen = false;
  w().SwapDisplay(0);
  EXPECT_FALSE(BorderSelector::Existing()) << "nothing opened one";
}

struct InfoCase {
  int32_t width, height;
  const char* line;
};

// The ratio is the size divided by the greatest common divisor: 1920 and 1080 share 120, which
// gives 16 : 9. The product 2,073,600 rounds to 2.1 megapixels. The last row has 2,500,000,000
// pixels, more than a signed 32-bit integer holds, so the product needs a wider type.
const InfoCase kInfoLines[] = {
    {3000, 2000, "3000 x 2000 (6.0 Megapixel, Ratio: 3 : 2)"},
    {1920, 1080, "1920 x 1080 (2.1 Megapixel, Ratio: 16 : 9)"},
    {1080, 1920, "1080 x 1920 (2.1 Megapixel, Ratio: 9 : 16)"},
    {1000, 1000, "1000 x 1000 (1.0 Megapixel, Ratio: 1 : 1)"},
    {50000, 50000, "50000 x 50000 (2500.0 Megapixel, Ratio: 1 : 1)"},
};

TEST_F(ModeSwitch, WritesTheEditorsInfoLine) {
  for (const InfoCase& c : kInfoLines) {
    giveDocument(c.width, c.height);
    // Going back to the browser makes the next switch a real entry into the editor with the new
    // document. The line is read without waiting for the slides, as the switch itself writes it.
    goTo(0);
    w().SwapDisplay(1);
    EXPECT_EQ(w().infotext().Text(), c.line);
  }
}

TEST_F(ModeSwitch, WritesNoInfoLineWithoutAUsableDocument) {
  w().SwapDisplay(1);
  EXPECT_EQ(w().infotext().Text(), "");
  goTo(0);
  auto doc = giveDocument(640, 480);
  // A document that is there but not valid must be treated like none: the line stays empty.
  doc->valid = false;
  w().SwapDisplay(1);
  EXPECT_EQ(w().infotext().Text(), "");
}

TEST_F(ModeSwitch, TheBrowsersInfoLineIsItsViewInfo) {
  makeFile("shown/a.jpg");
  makeFile("shown/b.jpg");
  w().imageBrowser().DisplayItem(Variant(temp("shown")));
  goTo(1);
  w().SwapDisplay(0);
  // The disk's free space may change between the two reads.
  const auto withoutFreeSpace = [](const std::string& s) { return s.substr(0, s.rfind(", ")); };
  // The text is cut at its last comma, which drops the free space and leaves the rest to be
  // compared.
  EXPECT_EQ(withoutFreeSpace(w().infotext().Text()),
            withoutFreeSpace(w().imageBrowser().GetViewInfo()));
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(w().infotext().Text().rfind("2 Items, ", 0), 0u);
}

TEST_F(ModeSwitch, EnablesUndoOnEnteringTheEditorWithADocument) {
  giveDocument(100, 100);
  w().UndoGizmo().Add("ProcessorStack", Variant(std::string("x")));
  w().UndoGizmo().Store(false);
  // The undo step was stored before entering, so the button, built during the switch, has to be
  // enabled from the history already there.
  goTo(1);
  ToolButton* undo = ToolButtons::itemViaIdentifier(&w().rbToolBar(), id("undo"));
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->Enabled());
  w().SwapDisplay(1);
  // The toolbar row has been rebuilt, so the button must be looked up again; the earlier pointer
  // belongs to the old row.
  undo = ToolButtons::itemViaIdentifier(&w().rbToolBar(), id("undo"));
  EXPECT_FALSE(undo->Enabled()) << "a rebuild in the same mode starts it disabled";
}

TEST_F(ModeSwitch, TheSearchFieldsSystemViewLeavesWithTheBrowser) {
  QLineEdit* field = nullptr;
  // Only direct children are searched, which leaves out fields inside the panes.
  for (QLineEdit* e : w().centralWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
    field = e;
  ASSERT_NE(field, nullptr) << "the view lies on the content itself";
  goTo(1);
  EXPECT_LE(field->geometry().right(), 0) << "parked with its seat";
  goTo(0);
  // Back in the right half of the 800 wide content.
  EXPECT_GT(field->geometry().left(), 400);
}

TEST_F(ModeSwitch, AnUnknownModeOnlySetsDisplayPane) {
  const QRect seat = w().BrowserSeat().geometry();
  w().SwapDisplay(7);
  finishSlides();
  EXPECT_EQ(w().DisplayPane, 7);
  // A number that belongs to no pane is stored in DisplayPane, but nothing slides.
  EXPECT_EQ(w().BrowserSeat().geometry(), seat);
}

TEST_F(ModeSwitch, SeatMembersFollowTheSeatsSize) {
  MainWindow& m = w();
  const QRect browser = m.imageBrowser().geometry(), bar = m.Rectangle3().geometry(),
              path = m.myPathBar().geometry(), side = m.mySideBar().geometry(),
              icon = m.iconSize().geometry(), style = m.browserViewStyle().geometry();
  // The pane grows by 40 and 30, and each member shows how it is tied to it. In adjusted() the
  // four numbers move the left, top, right and bottom edges, so (0, 0, 40, 30) grows both ways and
  // (0, 30, 40, 30) moves down and widens. translated() moves a member without resizing it.
  m.BrowserSeat().resize(m.BrowserSeat().width() + 40, m.BrowserSeat().height() + 30);
  EXPECT_EQ(m.imageBrowser().geometry(), browser.adjusted(0, 0, 40, 30));
  EXPECT_EQ(m.Rectangle3().geometry(), bar.adjusted(0, 30, 40, 30));
  EXPECT_EQ(m.myPathBar().geometry(), path.adjusted(0, 0, 40, 0));
  EXPECT_EQ(m.mySideBar().geometry(), side.adjusted(0, 0, 0, 30));
  EXPECT_EQ(m.iconSize().geometry(), icon.translated(40, 0));
  EXPECT_EQ(m.browserViewStyle().geometry(), style);
  const QRect display = m.MyDisplay().geometry(), panel = m.savePanel().geometry(),
              effects = m.AdvancedPanel().geometry(), dummy = m.dummySlider().geometry();
  m.EditorSeat().resize(m.EditorSeat().width() + 40, m.EditorSeat().height() + 30);
  EXPECT_EQ(m.MyDisplay().geometry(), display.adjusted(0, 0, 40, 30));
  EXPECT_EQ(m.savePanel().geometry(), panel.translated(40, 0));
  // Its left and right edges both move by 40, so it keeps its width and its place at the right
  // while growing 30 taller.
  EXPECT_EQ(m.AdvancedPanel().geometry(), effects.adjusted(40, 0, 40, 30));
  EXPECT_EQ(m.dummySlider().geometry(), dummy.translated(0, 30));
}

// The controls Tab (or Shift+Tab) stops at, once round from the focus.
std::vector<QWidget*> tabWalk(bool forward) {
  // Each round presses the key and then notes where the focus went, so the starting control comes
  // last. Of A, B and C, starting on A, the walk gives B, C, A and ends with the focus back on B.
  // The limit of 200 ends a walk that does not come round. Some control must have the focus at the
  // start.
  std::vector<QWidget*> stops;
  for (int i = 0; i < 200; ++i) {
    QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                    forward ? Qt::NoModifier : Qt::ShiftModifier);
    QWidget* now = QApplication::focusWidget();
    if (!now || (!stops.empty() && now == stops.front()))
      break;
    // A segmented control takes Tab from segment to segment first.
    if (stops.empty() || now != stops.back())
      stops.push_back(now);
  }
  return stops;
}

TEST_F(ModeSwitch, TabWalksTheShownControlsOfTheModeInReadingOrder) {
  // The browser comes twice, so its order is also checked after its pane has been parked and
  // brought back.
  for (int32_t mode : {0, 1, 2, 0}) {
    SCOPED_TRACE(mode);
    goTo(mode);
    activate();
    QApplication::processEvents(); // the toolbar lays its new row out
    w().rbToolBar().setFocus();
    // Moves from the toolbar itself to a control, which gives tabWalk a focused widget to start
    // from.
    QTest::keyClick(&w(), Qt::Key_Tab);
    ASSERT_TRUE(QApplication::focusWidget());
    const std::vector<QWidget*> forward = tabWalk(true);
    ASSERT_GE(forward.size(), 3u);
    const QRect content(w().centralWidget()->mapTo(&w(), QPoint(0, 0)),
                        w().centralWidget()->size());
    for (QWidget* stop : forward) {
      const std::string name = stop->metaObject()->className();
      EXPECT_TRUE(stop->isVisible()) << name;
      const QRect at(stop->mapTo(&w(), QPoint(0, 0)), stop->size());
      EXPECT_TRUE(at.intersects(w().rect())) << name << " lies outside the window";
      for (int32_t other = 0; other < 3; ++other)
        if (other != mode) {
          // A pane that is parked must not keep any of its controls in the Tab order.
          EXPECT_FALSE(carrier(other).isAncestorOf(stop)) << name << " belongs to mode " << other;
        }
    }
    // Shift+Tab walks the same stops backwards.
    std::vector<QWidget*> backward = tabWalk(false);
    ASSERT_EQ(backward.size(), forward.size());
    // The forward walk left the focus on its first stop, so the backward walk ends there. For B,
    // C, A the way back is A, C, B, which reversed is the same list.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
    if (mode != 0)
      continue;
    // The browser's controls in reading order: the toolbar, the sidebar, the
    // path bar over the browser, the browser, then the bar under it from the left.
    QWidget* search = nullptr;
    // Picks the line edit that does not lie inside browserSearchField, as it is placed on the
    // content itself.
    for (QWidget* stop : forward)
      if (qobject_cast<QLineEdit*>(stop) && !w().browserSearchField().isAncestorOf(stop))
        search = stop;
    ASSERT_TRUE(search) << "the search field is a stop";
    const std::vector<QWidget*> expected = {
        &w().mySideBar(),        &w().myPathBar(), &w().imageBrowser().iconView(),
        &w().browserViewStyle(), &w().iconSize(),  search};
    std::vector<size_t> places;
    for (QWidget* control : expected) {
      const auto it = std::find(forward.begin(), forward.end(), control);
      ASSERT_NE(it, forward.end()) << control->metaObject()->className() << " is no stop";
      places.push_back(static_cast<size_t>(it - forward.begin()));
    }
    // Only the relative order matters; other stops may lie between the expected ones.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    EXPECT_TRUE(w().rbToolBar().isAncestorOf(forward.front())) << "the toolbar comes first";
  }
}

TEST_F(ModeSwitch, TheFocusedControlShowsAFocusRing) {
  activate();
  const QColor ring = w().palette().color(QPalette::Active, QPalette::Highlight);
  // The colour just inside the control's left edge, half way down.
  auto edge = [](QWidget& control) {
    // Reads a drawn pixel rather than a property, so the ring has to be painted to be found.
    return control.grab().toImage().pixelColor(1, control.height() / 2);
  };
  QWidget& sidebar = w().mySideBar();
  QWidget& browser = w().imageBrowser().iconView();
  sidebar.setFocus(Qt::TabFocusReason);
  EXPECT_EQ(edge(sidebar), ring);
  EXPECT_NE(edge(browser), ring);
  // Two Tabs are needed, as the path bar lies between the sidebar and the browser.
  QTest::keyClick(&sidebar, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &w().myPathBar());
  QTest::keyClick(&w().myPathBar(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &browser);
  EXPECT_NE(edge(sidebar), ring) << "the ring goes with the focus";
  EXPECT_EQ(edge(browser), ring);
}

} // namespace
