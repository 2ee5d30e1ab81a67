/*
 * Drives the effect stack panel with direct mouse, key and wheel calls and checks the events it
 * raises, the module values it sets, the renders it asks for and the pixels it paints. A fixture
 * joins the panel to a fake processor and a scroll bar and writes the panel's signals as strings
 * into one list, so their order across signals can be compared. Tests that press on rows first
 * paint the panel, then press, drag and release at pixel positions worked out from 25-pixel rows.
 * Renders asked for during a drag wait in the event queue, so tests that count them flush it
 * between steps.
 */
#include "mainwindow/EffectStackEditor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include "EditorFakes.h"
#include "platform/framework/Keyboard.h"

namespace {

using namespace editorfakes;

// Naming the handlers in a public section lets a test call them directly and read what they
// return, with no Qt event delivery in between.
class TestPanel : public EffectStackEditor {
public:
  using EffectStackEditor::Event_KeyDown;
  using EffectStackEditor::Event_MouseDown;
  using EffectStackEditor::Event_MouseDrag;
  using EffectStackEditor::Event_MouseUp;
  using EffectStackEditor::Event_MouseWheel;
};

using C = EffectModuleControl;

// Stack: a heading, A (slider, range, check box, push button, pop-up), B, C, D.
struct PanelFixture {
  // Panel and processor point at each other, and the lambdas capture this, so the fixture has to
  // stay where it was built for as long as the panel can emit.
  PanelFixture() {
    panel.resize(264, 519);
    panel.myProcessor = &processor;
    panel.myScrollBar = &scroll;
    processor.myEffectEditor = &panel;
    // The heading takes index 0, so A to D are entries 1 to 4 in the tests below.
    processor.entries = {EffectModuleDivider::Make("Fixing", nullptr, "DIV"), a, b, c, d};
    // The keys are row numbers in the order of A's control types: 0 is the slider, 1 the range, up
    // to 4 for the pop-up.
    a->values[0] = Variant(int32_t(10));
    a->values[1] = Variant(Pair::Create(int32_t(20), int32_t(80)));
    a->values[2] = Variant(false);
    a->values[3] = Variant("Go");
    a->values[4] = Variant("First");
    // A is left off on purpose of the tests that switch it on; those that work on its rows enable
    // it first, or the press would add an itemEnabledChanged event.
    b->Enabled(true);
    c->Enabled(true);
    d->Enabled(true);
    QObject::connect(&panel, &EffectStackEditor::Changed, [this] { events.push_back("Changed"); });
    QObject::connect(&panel, &EffectStackEditor::ItemValueChanged,
                     [this](effectModule* m) { events.push_back("ItemValueChanged " + m->ID); });
    QObject::connect(&panel, &EffectStackEditor::itemEnabledChanged,
                     [this](effectModule* m) { events.push_back("itemEnabledChanged " + m->ID); });
    QObject::connect(&panel, &EffectStackEditor::ItemMoved,
                     [this](effectModule* m, int32_t from, int32_t to) {
                       events.push_back("ItemMoved " + m->ID + " " + std::to_string(from) + " " +
                                        std::to_string(to));
                     });
    QObject::connect(&panel, &EffectStackEditor::ColorWellClicked, [this](int32_t i) {
      events.push_back("ColorWellClicked " + std::to_string(i));
    });
  }
  // Selects entry i as a press on its name would, and paints.
  void select(int32_t i) {
    panel.selectedEffect = i;
    processor.SelectEffect(i);
    panel.grab();
    events.clear();
    processor.renders.clear();
  }
  // Gives the middle of a control's row. The header takes the first 25 pixels of the selected
  // block, so with the block's top at 25, control 0 is at 25 + 25 + 12 = 62.
  int rowY(int control) const { return panel.selectionTop() + 25 * (control + 1) + 12; }
  void flush() { QCoreApplication::processEvents(); }

  // Processor and scroll bar are declared before the panel, so they are destroyed after it and its
  // pointers to them hold until it is gone.
  FakeProcessor processor;
  QScrollBar scroll{Qt::Vertical};
  TestPanel panel;
  std::shared_ptr<PanelModule> a =
      PanelModule::With("A", {C::kSlider, C::kRange, C::kCheckBox, C::kPushButton, C::kPopupMenu});
  std::shared_ptr<PanelModule> b = PanelModule::With("B", {C::kSlider});
  std::shared_ptr<PanelModule> c = PanelModule::With("C", {});
  std::shared_ptr<PanelModule> d = PanelModule::With("D", {C::kColorWell});
  std::vector<std::string> events;
};

// At a width of 264 the control column runs from 98 to 98 + 156 = 254, which leaves 10 pixels at
// the right. Five closed rows need 125 of the 519 pixels, so there is nothing to scroll.
TEST(EffectStackEditor, ColumnGeometryFollowsTheWidth) {
  PanelFixture f;
  f.panel.grab();
  EXPECT_EQ(f.panel.controlLeft(), 98);
  EXPECT_EQ(f.panel.controlWidth(), 156);
  EXPECT_FALSE(f.scroll.isEnabled());
}

// A selected of -1 means no selection and a row of -1 means no row was hit; mouseStatus 1 is the
// state a move sets.
struct RowCase {
  int32_t selected, mouseStatus, y, row;
};

class EffectStackEditorRows : public ::testing::TestWithParam<RowCase> {};

// Nothing is painted here, so the hit test must work from the two fields and the module list
// alone, not from positions kept by an earlier paint.
TEST_P(EffectStackEditorRows, RowAtXY) {
  const RowCase rc = GetParam();
  PanelFixture f;
  f.panel.selectedEffect = rc.selected;
  f.panel.mouseStatus = rc.mouseStatus;
  EXPECT_EQ(f.panel.rowAtXY(0, rc.y), rc.row);
}

// With A opened, the heading ends at 25 and A's block at 25 + 150 = 175, so 176 is the first pixel
// of B.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectStackEditorRows,
    ::testing::Values(
        // No selection: five rows of 25; a border belongs to the upper row.
        RowCase{-1, 0, 0, 0}, RowCase{-1, 0, 25, 0}, RowCase{-1, 0, 26, 1}, RowCase{-1, 0, 125, 4},
        RowCase{-1, 0, 126, -1}, RowCase{-1, 0, -1, -1},
        // A (index 1) opened: 25 + 5 x 25 pixels.
        RowCase{1, 0, 26, 1}, RowCase{1, 0, 175, 1}, RowCase{1, 0, 176, 2},
        // Moving A: its row keeps the height before it (25).
        RowCase{1, 1, 40, 1}, RowCase{1, 1, 51, 2},
        // Moving the first entry: its row counts 0, the rows below are hit 25 higher.
        RowCase{0, 1, 0, 0}, RowCase{0, 1, 10, 1}, RowCase{0, 1, 26, 2}));

// The press at y 37 falls in the second row, 26 to 50, and x 100 is clear of the enable box.
// Switching on and selecting together cost one render, and it is there without a flush. The press
// returns false, unlike one on the header of a module already selected.
TEST(EffectStackEditor, SelectingAModuleThatIsOffSwitchesItOn) {
  PanelFixture f;
  f.panel.grab();
  EXPECT_FALSE(f.panel.Event_MouseDown(100, 37)); // row of A
  EXPECT_EQ(f.panel.selectedEffect, 1);
  EXPECT_TRUE(f.a->Enabled());
  EXPECT_EQ(f.events, (std::vector<std::string>{"itemEnabledChanged A", "Changed"}));
  EXPECT_EQ(f.processor.selections.back(), 1);
  EXPECT_EQ(f.processor.renders.size(), 1u);
}

TEST(EffectStackEditor, EnableBoxSwitchesAndSelectsUnlessCommandIsHeld) {
  PanelFixture f;
  f.select(2); // B's block is 50 high: C's row is 100 to 125
  f.panel.Event_MouseDown(10, 110);
  EXPECT_FALSE(f.c->Enabled());
  EXPECT_EQ(f.panel.selectedEffect, 2) << "switching off keeps the selection";
  // The override is global to the process, so it is taken back with nullopt right after the press.
  // Qt reports the Command key as ControlModifier on macOS.
  Keyboard::SetModifiersForTesting(Qt::ControlModifier);
  f.panel.Event_MouseDown(10, 110);
  Keyboard::SetModifiersForTesting(std::nullopt);
  EXPECT_TRUE(f.c->Enabled());
  EXPECT_EQ(f.panel.selectedEffect, 2) << "Command keeps the selection";
  // The first of these two presses switches C off and keeps the selection at 2; the second
  // switches it on without Command and so selects entry 3.
  f.panel.Event_MouseDown(10, 110);
  f.panel.Event_MouseDown(10, 110);
  EXPECT_TRUE(f.c->Enabled());
  EXPECT_EQ(f.panel.selectedEffect, 3);
  // Four presses give four pairs. The last one also moves the selection, which raises no event of
  // its own.
  EXPECT_EQ(f.events, (std::vector<std::string>{
                          "itemEnabledChanged C", "Changed", "itemEnabledChanged C", "Changed",
                          "itemEnabledChanged C", "Changed", "itemEnabledChanged C", "Changed"}));
}

// B's header covers 51 to 75. From the press at 60, 65 is exactly 5 pixels away and still no move,
// while 66 is 6 away and starts one.
TEST(EffectStackEditor, MoveStartsAfterMoreThanFivePixels) {
  PanelFixture f;
  f.select(2);
  ASSERT_TRUE(f.panel.Event_MouseDown(60, 60)); // B's header
  f.panel.Event_MouseDrag(60, 65);
  EXPECT_EQ(f.panel.mouseStatus, 0);
  f.panel.Event_MouseDrag(60, 66);
  EXPECT_EQ(f.panel.mouseStatus, 1);
}

// Dropping at 30 hits A's row, 26 to 50, so B goes to 1: the list without B is DIV A C D, and
// inserting at 1 gives DIV B A C D. A target of -1 makes the fake append.
TEST(EffectStackEditor, MovesRaiseTheirTargetAfterRemoval) {
  struct Case {
    int dropY;
    int32_t to;
    std::string order;
  } cases[] = {
      {100, 2, "DIV A B C D"}, // onto the next row: stays at 2
      {30, 1, "DIV B A C D"},
      {500, -1, "DIV A C D B"}, // past the last row: to the end
  };
  for (const Case& c : cases) {
    PanelFixture f;
    f.select(2);
    ASSERT_TRUE(f.panel.Event_MouseDown(60, 60));
    f.panel.Event_MouseDrag(60, c.dropY); // starts the move
    f.panel.Event_MouseDrag(60, c.dropY); // follows the pointer
    f.panel.Event_MouseUp(60, c.dropY);
    EXPECT_EQ(f.events[0], "ItemMoved B 2 " + std::to_string(c.to)) << c.dropY;
    EXPECT_EQ(f.events[1], "Changed");
    std::string order;
    for (const auto& m : f.processor.entries)
      order += (order.empty() ? "" : " ") + m->ID;
    EXPECT_EQ(order, c.order);
    // The end is raised as -1, but the panel's selection must be a real index, here 4, the last of
    // the five entries.
    EXPECT_EQ(f.panel.selectedEffect, c.to == -1 ? 4 : c.to);
  }
}

// The column starts at 98 and is 156 wide, so x 98 + 78 is half way and gives 50. Positions left
// or right of the column are held at 0 and 100.
TEST(EffectStackEditor, SliderDragMapsAndCoalescesRenders) {
  PanelFixture f;
  f.a->Enabled(true);
  f.select(1);
  const int y = f.rowY(0);
  ASSERT_TRUE(f.panel.Event_MouseDown(120, y));
  EXPECT_EQ(f.events, std::vector<std::string>{"ItemValueChanged A"});
  EXPECT_EQ(f.a->values[0].IntegerValue(), 10) << "a press does not move the value";
  f.panel.Event_MouseDrag(98 + 78, y);
  EXPECT_EQ(f.a->values[0].IntegerValue(), 50);
  f.panel.Event_MouseDrag(0, y);
  EXPECT_EQ(f.a->values[0].IntegerValue(), 0);
  f.panel.Event_MouseDrag(400, y);
  EXPECT_EQ(f.a->values[0].IntegerValue(), 100);
  EXPECT_TRUE(f.processor.renders.empty()) << "renders wait for the input queued";
  // Three drags changed the value, yet the queue holds a single render for them.
  f.flush();
  EXPECT_EQ(f.processor.renders.size(), 1u);
  f.panel.Event_MouseDrag(400, y); // unchanged: no render asked
  f.flush();
  EXPECT_EQ(f.processor.renders.size(), 1u);
  // The release renders at once, with no flush, and adds the closing Changed.
  f.panel.Event_MouseUp(400, y);
  EXPECT_EQ(f.processor.renders.size(), 2u);
  EXPECT_EQ(f.events.back(), "Changed");
}

// A drag repaints the slider whose value it moved, and nothing when it moves none.
TEST(EffectStackEditor, ADragRepaintsOnlyTheRowItMoved) {
  // The panel has to be shown, since a hidden widget gets no paint events, and the flush lets its
  // first full paint pass before the recorder is installed.
  PanelFixture f;
  f.a->Enabled(true);
  f.select(1);
  f.panel.show();
  f.flush();
  PaintRects seen;
  f.panel.installEventFilter(&seen);
  const int y = f.rowY(0);
  ASSERT_TRUE(f.panel.Event_MouseDown(120, y));
  f.flush();
  // Whatever the press repainted is dropped here, so that only the drag's own paints are compared.
  seen.rects.clear();
  // The rectangle expected from this drag reaches 4 pixels beyond the column on each side: 98 - 4
  // = 94 for its left and 156 + 8 = 164 for its width.
  f.panel.Event_MouseDrag(98 + 78, y);
  f.flush();
  f.flush(); // the rows are asked for by the render
  EXPECT_EQ(f.processor.renders.size(), 1u);
  // The slider alone, a margin either side: its caption and the rest of the row stay.
  EXPECT_EQ(seen.rects, std::vector<QRect>{QRect(94, f.panel.selectionTop() + 25, 164, 25)});
  seen.rects.clear();
  f.panel.Event_MouseDrag(98 + 78, y);
  f.flush();
  EXPECT_TRUE(seen.rects.empty());
  f.panel.removeEventFilter(&seen);
}

// The panel paints every pixel it covers: a repaint of it leaves a control
// beneath it that it overlaps alone.
TEST(EffectStackEditor, ARepaintLeavesWhatItOverlapsAlone) {
  // The window is declared before the fixture, so the panel, which becomes its child, is destroyed
  // first and leaves the window's list of children. The other way round the window would try to
  // delete a member of the fixture.
  QWidget window;
  window.resize(400, 519);
  QWidget beneath(&window);
  // This control covers x 0 to 100 and the panel starts at 100, so they share one column of
  // pixels. The panel was added to the window later and lies on top.
  beneath.setGeometry(0, 0, 101, 519);
  PanelFixture f;
  f.panel.setParent(&window);
  f.panel.move(100, 0);
  window.show();
  f.flush();
  PaintRects seen;
  beneath.installEventFilter(&seen);
  f.panel.Repaint();
  f.flush();
  EXPECT_TRUE(seen.rects.empty());
  beneath.removeEventFilter(&seen);
}

// A paint of part of the panel draws there what a paint of the whole draws.
TEST(EffectStackEditor, APartialPaintMatchesTheWholePanel) {
  PanelFixture f;
  f.a->Enabled(true);
  f.select(1);
  const QImage whole = f.panel.grab().toImage();
  // Bands 25 high start every 12 pixels, so their edges cut the 25-pixel rows at changing places.
  // The first starts at -12 and is clipped to the panel, leaving 13 lines.
  for (int top = -12; top < f.panel.height(); top += 12) {
    SCOPED_TRACE(top);
    const QRect band = QRect(0, top, f.panel.width(), 25) & f.panel.rect();
    EXPECT_EQ(f.panel.grab(band).toImage(), whole.copy(band));
    // The part a drag of a slider repaints.
    const QRect slider =
        QRect(f.panel.controlLeft() - 4, top, f.panel.controlWidth() + 8, 25) & f.panel.rect();
    EXPECT_EQ(f.panel.grab(slider).toImage(), whole.copy(slider));
  }
}

// The range starts at 20 and 80. A first drag to 30 is nearer the left handle, so the drag to 40
// gives 40 and 80. 50 is equally far from both and takes the right one. 70 also takes the right
// one, which may then go to 10, below the left, without the two being swapped.
TEST(EffectStackEditor, RangeDragChoosesTheNearerHandleFirst) {
  struct Case {
    int firstV, secondV;
    int left, right;
  } cases[] = {{30, 40, 40, 80}, {50, 60, 20, 60}, {70, 10, 20, 10}};
  for (const Case& c : cases) {
    PanelFixture f;
    f.a->Enabled(true);
    f.select(1);
    const int y = f.rowY(1);
    // Rounds up to a whole pixel, so the position never falls short of the value: 30 gives 46.8,
    // taken as 47, so x is 145, where rounding down would land at 29.5 percent.
    auto xFor = [](int v) { return 98 + (v * 156 + 99) / 100; };
    ASSERT_TRUE(f.panel.Event_MouseDown(120, y));
    f.panel.Event_MouseDrag(xFor(c.firstV), y);
    auto pair = f.a->values[1].As<Pair>();
    EXPECT_EQ(pair->Left.IntegerValue(), 20) << "the first drag only chooses";
    f.panel.Event_MouseDrag(xFor(c.secondV), y);
    // The pair is read again because setting a row replaces the whole Variant kept for it.
    pair = f.a->values[1].As<Pair>();
    EXPECT_EQ(pair->Left.IntegerValue(), c.left) << c.firstV;
    EXPECT_EQ(pair->Right.IntegerValue(), c.right) << c.firstV;
  }
}

TEST(EffectStackEditor, ReleasesOfRowsAndResetRaiseTheirEvents) {
  PanelFixture f;
  f.a->Enabled(true);
  f.select(1);
  // Check box: acts at the release, wherever it is.
  ASSERT_TRUE(f.panel.Event_MouseDown(120, f.rowY(2)));
  f.panel.Event_MouseUp(0, 0);
  EXPECT_TRUE(f.a->values[2].BooleanValue());
  // Push button.
  ASSERT_TRUE(f.panel.Event_MouseDown(120, f.rowY(3)));
  f.panel.Event_MouseUp(120, f.rowY(3));
  EXPECT_EQ(f.a->pushes, 1);
  // Reset: pressed and released.
  ASSERT_TRUE(f.panel.Event_MouseDown(f.panel.resetButtonLeft() + 5, f.panel.selectionTop() + 5));
  f.panel.Event_MouseUp(0, 0);
  EXPECT_EQ(f.a->resets, 1);
  // In order these are two events for the check box, two for the push button and three for the
  // reset, which raises ItemValueChanged twice but Changed once.
  EXPECT_EQ(f.events, (std::vector<std::string>{
                          "ItemValueChanged A", "Changed", "ItemValueChanged A", "Changed",
                          "ItemValueChanged A", "ItemValueChanged A", "Changed"}));
}

TEST(EffectStackEditor, PressOnAModuleThatIsOffSwitchesItOnAndTheBottomLineIsTheLastRow) {
  PanelFixture f;
  f.select(4); // D, off, one colour well
  f.d->Enabled(false);
  // Top plus height is the line on the block's lower border. A border belongs to the row above it,
  // so the press must reach D's colour well and not fall past the last row.
  const int bottom = f.panel.selectionTop() + f.panel.selectionHeight();
  ASSERT_TRUE(f.panel.Event_MouseDown(120, bottom));
  f.panel.Event_MouseUp(120, bottom);
  EXPECT_TRUE(f.d->Enabled());
  // The module is switched on before its row acts, and one Changed closes both.
  EXPECT_EQ(f.events,
            (std::vector<std::string>{"itemEnabledChanged D", "ColorWellClicked 0", "Changed"}));
}

TEST(EffectStackEditor, SpaceSwitchesTheSelectedModuleAsTheBoxDoes) {
  PanelFixture f;
  f.select(2);
  EXPECT_TRUE(f.panel.Event_KeyDown(" "));
  EXPECT_FALSE(f.b->Enabled());
  EXPECT_EQ(f.events, (std::vector<std::string>{"itemEnabledChanged B", "Changed"}));
  // Exactly one render, and a full one, is asked for by the key.
  EXPECT_EQ(f.processor.renders, std::vector<bool>{true});
  // The key with code 31 moves the selection to the next entry, from 2 to 3. With nothing
  // selected, the key with code 30 goes to entry 0.
  EXPECT_TRUE(f.panel.Event_KeyDown(std::string(1, char(31))));
  EXPECT_EQ(f.panel.selectedEffect, 3);
  f.panel.selectedEffect = -1;
  f.panel.Event_KeyDown(std::string(1, char(30)));
  EXPECT_EQ(f.panel.selectedEffect, 0);
}

// With A opened the rows need 25 + 150 + 75 = 250 pixels, more than a height of 100, so the bar is
// enabled. Two wheel steps of 16 give 32. At 519 they fit again, and the bar is disabled and back
// at 0.
TEST(EffectStackEditor, WheelMovesTheScrollBarOnlyWhileItIsEnabled) {
  PanelFixture f;
  f.panel.resize(264, 100);
  f.select(1);
  ASSERT_TRUE(f.scroll.isEnabled());
  f.scroll.setSingleStep(16);
  EXPECT_FALSE(f.panel.Event_MouseWheel(0, 0, 0, 2));
  EXPECT_EQ(f.scroll.value(), 32);
  f.panel.resize(264, 519);
  f.panel.grab();
  EXPECT_FALSE(f.scroll.isEnabled());
  EXPECT_EQ(f.scroll.value(), 0);
}

// Records the theme parts drawn and their states.
class RecordingStyle : public QProxyStyle {
public:
  // The proxy owns the Fusion style it is given, so deleting the recorder deletes both.
  RecordingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                     const QWidget* w) const override {
    // The state and rectangle are copied before the call is passed on, since the option belongs to
    // the caller and need not outlive the drawing.
    parts.push_back({"primitive " + std::to_string(pe), opt->state, opt->rect});
    QProxyStyle::drawPrimitive(pe, opt, p, w);
  }
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w) const override {
    parts.push_back({"complex " + std::to_string(cc), opt->state, opt->rect});
    QProxyStyle::drawComplexControl(cc, opt, p, w);
  }
  void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                   const QWidget* w) const override {
    parts.push_back({"control " + std::to_string(ce), opt->state, opt->rect});
    QProxyStyle::drawControl(ce, opt, p, w);
  }
  struct Part {
    std::string what;
    QStyle::State state;
    QRect rect;
  };
  // Mutable because the drawing functions that fill it are const.
  mutable std::vector<Part> parts;
};

TEST(EffectStackEditor, ThemePartsAreDrawnInactiveWhileThePanelIsDisabled) {
  PanelFixture f;
  f.a->Enabled(true);
  // A widget does not take ownership of a style set on it, which is why the test takes it off the
  // panel before deleting it at the end.
  auto* style = new RecordingStyle;
  f.panel.setStyle(style);
  f.select(1);
  auto count = [&](const std::string& what) {
    return std::count_if(style->parts.begin(), style->parts.end(),
                         [&](const auto& p) { return p.what == what; });
  };
  const std::string checkBox = "primitive " + std::to_string(QStyle::PE_IndicatorCheckBox);
  const std::string slider = "complex " + std::to_string(QStyle::CC_Slider);
  const std::string combo = "complex " + std::to_string(QStyle::CC_ComboBox);
  const std::string button = "control " + std::to_string(QStyle::CE_PushButtonBevel);
  // Boxes of B, C, D, A's header and its check-box row; the slider, the range's
  // two handles; the pop-up; "Reset" and the push button.
  EXPECT_EQ(count(checkBox), 5);
  EXPECT_EQ(count(slider), 3);
  EXPECT_EQ(count(combo), 1);
  EXPECT_EQ(count(button), 2);
  style->parts.clear();
  f.panel.Enabled(false);
  f.panel.grab();
  // Without this check an empty list would let the loop below pass with nothing tested.
  ASSERT_FALSE(style->parts.empty());
  for (const auto& p : style->parts)
    EXPECT_FALSE(p.state & QStyle::State_Enabled) << p.what;
  f.panel.setStyle(nullptr);
  delete style;
}

} // namespace

namespace {

// Whether the column x of the row holds the groove's filled (highlight) part.
bool filledAt(const QImage& shot, int x, int rowTop) {
  // The full height of the row is searched, so the groove's exact place in it does not matter.
  for (int y = rowTop; y < rowTop + 25; ++y) {
    const QColor c = shot.pixelColor(x, y);
    // Grey parts have nearly equal channels and fail this test: blue 200 is not above red 200 +
    // 60. Only a clearly blue pixel counts as the highlight.
    if (c.blue() > c.red() + 60)
      return true;
  }
  return false;
}

} // namespace

TEST(EffectStackEditor, ASlidersFillEndsAtItsHandle) {
  PanelFixture f;
  // Declared after the fixture, the style is destroyed before the panel, so it has to be taken off
  // the panel before the test ends.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  f.panel.setStyle(fusion.get());
  f.select(1);
  const int top = f.panel.selectionTop() + 25;
  const int left = f.panel.controlLeft(), width = f.panel.controlWidth();
  for (const int value : {0, 50}) {
    SCOPED_TRACE(value);
    f.a->values[0] = Variant(int32_t(value));
    const QImage shot = f.panel.grab().toImage();
    // The handle sits about value percent along the groove.
    const int handle = left + width * value / 100;
    if (value > 0) {
      EXPECT_TRUE(filledAt(shot, left + (handle - left) / 2, top)) << "filled up to the handle";
    }
    // For 50 the handle is at 98 + 78 = 176: x 137 must be filled, 206 and 244 must not. For 0 the
    // handle is at 98, and there is no filled stretch to look for. The 30 pixels keep the probe
    // clear of the handle itself.
    EXPECT_FALSE(filledAt(shot, handle + 30, top)) << "nothing filled past the handle";
    EXPECT_FALSE(filledAt(shot, left + width - 10, top));
  }
  f.panel.setStyle(nullptr);
}

TEST(EffectStackEditor, ALongSelectedNameEndsBeforeReset) {
  PanelFixture f;
  // "Reset" stands 65 pixels from the panel's right edge, 60 wide.
  const QRect reset(f.panel.width() - 65, 0, 60, 25);
  // Only the button's rectangle in the selected header is cut out, x 199 to 258. The short name
  // cannot reach it and serves as the reference, so a difference must come from the long name.
  auto resetArea = [&](const std::string& name) {
    f.a->Name = name;
    f.select(1);
    return f.panel.grab().toImage().copy(reset.translated(0, f.panel.selectionTop()));
  };
  const QImage shortName = resetArea("A");
  const QImage longName = resetArea("Shadows and Highlights with a very long name indeed");
  EXPECT_EQ(longName, shortName) << "nothing of the name is drawn over Reset";
}
