#include "text/ScaleableTextEngine.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/framework/Clipboard.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/System.h"
#include "tests/text/TextTestSupport.h"

namespace {

// Fixture with one engine and a clock that stands still at 5000 until a test calls ticks, so
// clicks made one after another count as simultaneous.
class TextEngine : public texttest::FixedMetricsTest {
protected:
  TextEngine() { ticks(5000); }
  ~TextEngine() override {
    // Both replacements are static and outlive the fixture; left in place, they would give later
    // tests a frozen clock or a held Shift key.
    System::SetTicksSourceForTesting(nullptr);
    Keyboard::SetModifiersForTesting(std::nullopt);
  }
  void ticks(double t) {
    System::SetTicksSourceForTesting([t] { return t; });
  }
  // Paints once on a picture of that size, so that points have pixels.
  void paint(int w, int h) {
    picture = Picture::Create(w, h);
    engine.Paint(picture->graphics(), true);
  }
  ScaleableTextObjectRef add(const std::string& text, float left = 0, float top = 0,
                             float width = 1, float height = 1) {
    engine.item.push_back(texttest::makeBox(text, left, top, width, height));
    return engine.item.back();
  }
  // Makes the box current with the selection (start, length).
  void edit(const ScaleableTextObjectRef& box, int32_t start = 0, int32_t length = 0) {
    engine.CurrentTextItem = box;
    engine.SelStart(start);
    engine.SelLength(length);
  }
  void click(float x, float y) {
    engine.MouseDown(x, y);
    engine.MouseUp(x, y);
  }
  // Sends one key and expects the engine to accept it. A test of a refused key has to call KeyDown
  // itself.
  void key(int code, bool shift = false) {
    Keyboard::SetModifiersForTesting(shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_TRUE(engine.KeyDown(Chr(code)));
  }
  std::pair<int, int> selection() const { return {engine.SelStart(), engine.SelLength()}; }

  ScaleableTextEngine engine;
  PictureRef picture;
};

// "hello world" on 220 x 30: characters 20 wide, the whole picture one box.
TEST_F(TextEngine, ClicksSelectAWordThenALine) {
  auto box = add("hello world");
  paint(220, 30);
  int repaints = 0;
  engine.RepaintPanel = [&] { ++repaints; };
  // The text is 110 by 15 at size 12, so it is scaled by 2. Pixel 150 falls in the character from
  // 140 to 160, which is position 7, and pixel 50 in the one from 40 to 60, position 2.
  const float onO = 150.0f / 220, onL = 50.0f / 220; // position 7, position 2
  click(onO, 0.5f);
  EXPECT_EQ(engine.CurrentTextItem, box);
  EXPECT_EQ(selection(), (std::pair{7, 0}));
  EXPECT_EQ(repaints, 1);
  // 500 ticks after the first click still counts as a repeat. The clock then stays at 5500, so the
  // clicks that follow are repeats as far as time goes.
  ticks(5500);
  click(onO, 0.5f);
  EXPECT_EQ(selection(), (std::pair{6, 5}));
  EXPECT_EQ(engine.ClickCounter, 1);
  click(onO, 0.5f);
  EXPECT_EQ(selection(), (std::pair{0, 11}));
  // A further click keeps the line selected instead of starting again with a caret.
  click(onO, 0.5f);
  EXPECT_EQ(selection(), (std::pair{0, 11}));
  // In time, but at another position: the count starts again at 0 and the click sets a caret.
  click(onL, 0.5f);
  EXPECT_EQ(selection(), (std::pair{2, 0}));
  EXPECT_EQ(engine.ClickCounter, 0);
  ticks(6600); // too late for a repeat click
  click(onL, 0.5f);
  EXPECT_EQ(selection(), (std::pair{2, 0}));
  EXPECT_EQ(engine.ClickCounter, 0);
}

// The pressed position 7 stays the anchor while the drag crosses it. Dragging to 2 selects from 2
// to 7, so the start moves; dragging on to 10 selects from 7 to 10, with nothing left of the
// earlier range.
TEST_F(TextEngine, DraggingInTheTextSelectsFromTheAnchor) {
  add("hello world");
  paint(220, 30);
  engine.MouseDown(150.0f / 220, 0.5f); // 7
  engine.MouseDrag(50.0f / 220, 0.5f);  // 2
  EXPECT_EQ(selection(), (std::pair{2, 5}));
  engine.MouseDrag(210.0f / 220, 0.5f); // 10
  EXPECT_EQ(selection(), (std::pair{7, 3}));
}

// The box (400, 400) to (600, 600) of a 1000 x 1000 picture.
TEST_F(TextEngine, DragsMoveAndResizeTheBoxDownToATenth) {
  // A thousandth is one pixel here, so a press at 0.395 lies 5 pixels outside the left edge.
  // Handle 6 moves the box, 2 to 5 are its corners. Bottom right inward: 0.2 - 0.2 leaves a size
  // of 0, which is raised to 0.1 while Left and Top stay at 0.4. Top left: Left goes to 0.4 + 0.3
  // = 0.7 and the width 0.2 - 0.3 is raised to 0.1, so the right edge ends at 0.8 instead of 0.6.
  struct Case {
    const char* what;
    float pressX, pressY, dx, dy;
    int handle;
    float left, top, width, height;
  } cases[] = {
      {"frame", 0.395f, 0.5f, 0.1f, 0.05f, 6, 0.5f, 0.45f, 0.2f, 0.2f},
      {"bottom right inward", 0.608f, 0.608f, -0.2f, -0.2f, 4, 0.4f, 0.4f, 0.1f, 0.1f},
      // The clamp comes after the top-left corner moved: the far edges are pushed.
      {"top left past the minimum", 0.392f, 0.392f, 0.3f, 0.3f, 2, 0.7f, 0.7f, 0.1f, 0.1f},
      {"top right", 0.605f, 0.395f, 0.05f, -0.05f, 3, 0.4f, 0.35f, 0.25f, 0.25f},
      {"bottom left", 0.395f, 0.605f, -0.05f, 0.05f, 5, 0.35f, 0.4f, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.Reset();
    auto box = add("x", 0.4f, 0.4f, 0.2f, 0.2f);
    paint(1000, 1000);
    edit(box);
    engine.MouseDown(c.pressX, c.pressY);
    EXPECT_EQ(engine.DragHandle, c.handle);
    // Two drags show that the steps add up to the distance from the press and no more. For the
    // frame, offsets of 0.05 and then 0.1 must end at Left 0.5; adding both would give 0.55.
    engine.MouseDrag(c.pressX + c.dx / 2, c.pressY + c.dy / 2);
    engine.MouseDrag(c.pressX + c.dx, c.pressY + c.dy);
    engine.MouseUp(c.pressX + c.dx, c.pressY + c.dy);
    EXPECT_NEAR(box->Left, c.left, 1e-5);
    EXPECT_NEAR(box->Top, c.top, 1e-5);
    EXPECT_NEAR(box->Width, c.width, 1e-5);
    EXPECT_NEAR(box->Height, c.height, 1e-5);
  }
}

TEST_F(TextEngine, PressesChooseTheCurrentBoxFirstThenTheTopmost) {
  auto lower = add("a", 0.1f, 0.1f, 0.4f, 0.4f);
  auto upper = add("b", 0.3f, 0.3f, 0.4f, 0.4f);
  paint(1000, 1000);
  int repaints = 0;
  engine.RepaintPanel = [&] { ++repaints; };
  // The point is inside both boxes and no box is current, so the one added last, which lies on
  // top, wins.
  EXPECT_TRUE(engine.MouseDown(0.35f, 0.35f));
  EXPECT_EQ(engine.CurrentTextItem, upper);
  edit(lower);
  engine.MouseDown(0.35f, 0.35f);
  EXPECT_EQ(engine.CurrentTextItem, lower);
  engine.MouseDown(0.505f, 0.45f); // the lower box's frame band, inside the upper box
  EXPECT_EQ(engine.CurrentTextItem, lower);
  EXPECT_EQ(engine.DragHandle, 6);
  repaints = 0;
  // A press beside both boxes still returns true. It drops the current box and the handle but does
  // not call RepaintPanel.
  EXPECT_TRUE(engine.MouseDown(0.9f, 0.9f));
  EXPECT_FALSE(engine.CurrentTextItem);
  EXPECT_EQ(engine.DragHandle, 0);
  EXPECT_EQ(repaints, 0);
}

// The box covers the whole picture, so the press would hit it if the size were known. Before a
// paint the press is still reported as handled, but neither the current box nor the selection
// changes.
TEST_F(TextEngine, MouseEventsBeforeTheFirstPaintChangeNothing) {
  auto box = add("abc");
  edit(box, 1, 1);
  EXPECT_TRUE(engine.MouseDown(0.5f, 0.5f));
  engine.MouseDrag(0.9f, 0.9f);
  engine.MouseUp(0.9f, 0.9f);
  EXPECT_EQ(engine.CurrentTextItem, box);
  EXPECT_EQ(selection(), (std::pair{1, 1}));
  engine.CurrentTextItem = nullptr;
  engine.MouseDown(0.5f, 0.5f);
  EXPECT_FALSE(engine.CurrentTextItem);
}

TEST_F(TextEngine, KeysMoveTheCaretAndEditTheText) {
  // Up and Down move by the length of the caret's line plus its separator. Shift-Down from 1 on
  // "abcd" moves 4 + 1 to 6 and adds the same 5 to the length, so the selection runs from 6 to 11.
  // Shift-Up from 9 on "pqrs" goes to 4 with length 5, which leaves the end at 9. Typing at 10
  // behind "abc" appends, yet the start goes on from 10 to 11, because it is not cut to the text.
  struct Case {
    const char* what;
    const char* text;
    int start, length;
    // Key codes with the state of Shift, sent in order to the same engine. The order matters,
    // because Shift-Left depends on the key before it: after Shift-Right it takes length off the
    // right end and stops at 0, while on a fresh caret it moves the start to the left.
    std::vector<std::pair<int, bool>> keys;
    const char* after;
    int selStart, selLength;
  } cases[] = {
      {"Home keeps the selection's length", "abcdef", 3, 2, {{1, false}}, "abcdef", 0, 2},
      {"End", "abcdef", 3, 2, {{4, false}}, "abcdef", 6, 2},
      {"Page Up", "abcdef", 3, 0, {{11, false}}, "abcdef", 0, 0},
      {"Page Down", "abcdef", 3, 0, {{12, false}}, "abcdef", 6, 0},
      {"Escape", "abcdef", 3, 1, {{27, false}}, "abcdef", 3, 1},
      {"Shift-Left at 0 grows the end", "abc", 0, 0, {{28, true}}, "abc", 0, 1},
      {"Shift-Left grows leftwards", "abc", 2, 0, {{28, true}, {28, true}}, "abc", 0, 2},
      {"Shift-Right then Shift-Left only shrinks",
       "abc",
       1,
       0,
       {{29, true}, {28, true}, {28, true}},
       "abc",
       1,
       0},
      {"Left without Shift", "abc", 2, 1, {{28, false}}, "abc", 1, 0},
      {"Right stops at the end", "abc", 3, 0, {{29, false}}, "abc", 3, 0},
      {"Shift-Down lengthens by the move",
       "abcd\nxy\npqrs",
       1,
       0,
       {{31, true}},
       "abcd\nxy\npqrs",
       6,
       5},
      {"Up without Shift", "abcd\nxy\npqrs", 9, 2, {{30, false}}, "abcd\nxy\npqrs", 4, 0},
      {"Shift-Up keeps the end", "abcd\nxy\npqrs", 9, 0, {{30, true}}, "abcd\nxy\npqrs", 4, 5},
      {"Backspace at 0 does nothing", "abc", 0, 0, {{8, false}}, "abc", 0, 0},
      {"Backspace removes the character before", "abc", 2, 0, {{8, false}}, "ac", 1, 0},
      {"Backspace deletes the selection", "abcd", 1, 2, {{8, false}}, "ad", 1, 0},
      {"Delete with a selection", "abcd", 0, 3, {{127, false}}, "d", 0, 0},
      {"Delete without one", "abcd", 1, 0, {{127, false}}, "abcd", 1, 0},
      {"typing replaces the selection", "abcd", 1, 2, {{'X', false}}, "aXd", 2, 0},
      {"typing past the end appends", "abc", 10, 0, {{'X', false}}, "abcX", 11, 0},
      {"Return breaks the line", "ab", 1, 0, {{13, false}}, "a\nb", 2, 0},
      {"Tab is typed", "ab", 1, 0, {{9, false}}, "a\tb", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one engine, so the boxes and state of the case before have to go first.
    engine.Reset();
    auto box = add(c.text);
    edit(box, c.start, c.length);
    for (auto [code, shift] : c.keys)
      key(code, shift);
    EXPECT_EQ(box->Text(), c.after);
    EXPECT_EQ(selection(), (std::pair{c.selStart, c.selLength}));
  }
}

// Backspace with nothing left to delete removes the box itself. The box before it stays, but does
// not become current.
TEST_F(TextEngine, BackspaceInAnEmptyBoxRemovesIt) {
  auto kept = add("a");
  auto empty = add("");
  edit(empty);
  key(8);
  EXPECT_EQ(engine.item, (std::vector<ScaleableTextObjectRef>{kept}));
  EXPECT_FALSE(engine.CurrentTextItem);
  EXPECT_FALSE(engine.KeyDown("x")); // no box current: every key is refused
  EXPECT_EQ(kept->Text(), "a");
}

TEST_F(TextEngine, SelectedTextReadsTheSelection) {
  auto box = add("hello world");
  EXPECT_EQ(engine.SelText(), "");
  EXPECT_EQ(engine.SelStart(), 0);
  edit(box, 6, 5);
  EXPECT_EQ(engine.SelText(), "world");
  // The selection may reach past the end: of the 10 characters from 9 on, the two that exist are
  // read.
  edit(box, 9, 10);
  EXPECT_EQ(engine.SelText(), "ld");
  edit(box, 20, 3); // past the end
  EXPECT_EQ(engine.SelText(), "");
  // The start 20 lies behind the 11 characters, so the replacement is appended.
  engine.SelText("!");
  EXPECT_EQ(box->Text(), "hello world!");
  engine.SelectAll();
  EXPECT_EQ(selection(), (std::pair{0, 12}));
}

TEST_F(TextEngine, CutCopyAndPasteGoThroughTheClipboard) {
  auto box = add("hello world");
  edit(box, 0, 0);
  EXPECT_FALSE(engine.CutCopyClearAvailable());
  // Copying an empty selection must leave the clipboard as it was.
  engine.Copy();
  EXPECT_EQ(Clipboard().Text(), "");
  edit(box, 6, 5);
  EXPECT_TRUE(engine.CutCopyClearAvailable());
  engine.Cut();
  EXPECT_EQ(Clipboard().Text(), "world");
  EXPECT_EQ(box->Text(), "hello ");
  EXPECT_EQ(selection(), (std::pair{6, 0}));
  // Both "\r\n" and "\r" become one "\n". That makes 13 characters of the 14, so the caret goes
  // from 6 to 19 and the box has three lines.
  Clipboard().SetText("one\r\ntwo\rthree");
  engine.Paste();
  EXPECT_EQ(box->Text(), "hello one\ntwo\nthree");
  EXPECT_EQ(box->lineCount, 3);
  EXPECT_EQ(selection(), (std::pair{19, 0}));
  QGuiApplication::clipboard()->clear();
  edit(box, 0, 6);
  engine.Paste(); // no text: the selection goes
  EXPECT_EQ(box->Text(), "one\ntwo\nthree");
}

TEST_F(TextEngine, SettingsKeepEveryBoxInOrder) {
  add("first", 0.1f);
  add("second", 0.2f);
  edit(engine.item[1]);
  DictionaryRef saved = engine.Settings();
  // The keys are the boxes' places in item, saved as integers and not as text.
  EXPECT_EQ(saved->Key(0), Variant(0));
  EXPECT_EQ(saved->Key(1), Variant(1));
  // A second engine shows that the boxes come from the dictionary alone. The box that was current
  // when saving is not current after loading.
  ScaleableTextEngine loaded;
  loaded.Settings(saved);
  ASSERT_EQ(loaded.item.size(), 2u);
  EXPECT_EQ(loaded.item[0]->Text(), "first");
  EXPECT_EQ(loaded.item[1]->Text(), "second");
  EXPECT_FLOAT_EQ(loaded.item[1]->Left, 0.2f);
  EXPECT_FALSE(loaded.CurrentTextItem);
}

// Every entry whose key is a whole number makes a box, in ascending key
// order; keys of other kinds and values that are not dictionaries are skipped.
TEST_F(TextEngine, SettingsTakeWholeNumberKeysInOrder) {
  auto boxSettings = [](const std::string& text) {
    DictionaryRef d = Dictionary::Create();
    d->Value("Text", text);
    return d;
  };
  // Text such as "10" counts as a number and is sorted as one, after 2; sorted as text it would
  // come before. In the last case "x" is no number, -1 is negative and the value under 1 is no
  // dictionary, so the box under 3 alone remains.
  struct Case {
    const char* what;
    std::vector<std::pair<Variant, Variant>> entries;
    std::vector<std::string> texts;
  } cases[] = {
      {"text keys", {{"0", boxSettings("a")}, {"1", boxSettings("b")}}, {"a", "b"}},
      {"a gap", {{0, boxSettings("a")}, {2, boxSettings("c")}}, {"a", "c"}},
      {"out of order",
       {{2, boxSettings("c")}, {"10", boxSettings("k")}, {0, boxSettings("a")}},
       {"a", "c", "k"}},
      {"other keys and values",
       {{"x", boxSettings("x")}, {-1, boxSettings("n")}, {1, "not a box"}, {3, boxSettings("d")}},
       {"d"}},
  };
  for (const Case& c : cases) {
    DictionaryRef d = Dictionary::Create();
    for (const auto& [k, v] : c.entries)
      d->Value(k, v);
    // Loading replaces the boxes the engine has, so "old" must not show up among the texts.
    add("old");
    engine.Settings(d);
    std::vector<std::string> texts;
    for (const auto& box : engine.item)
      texts.push_back(box->Text());
    EXPECT_EQ(texts, c.texts) << c.what;
  }
}

TEST_F(TextEngine, PaintDrawsTheCurrentBoxLastAndRecordsTheSize) {
  auto a = add("a", 0, 0, 0.5f, 0.5f);
  auto b = add("b", 0.5f, 0.5f, 0.5f, 0.5f);
  // The box added first is made current, so that the drawing order differs from the order in item.
  edit(a);
  PictureRef p = Picture::Create(80, 60);
  std::vector<std::string> drawn;
  p->graphics().recorder = [&](const GraphicsCall& c) {
    if (c.call == "DrawString")
      drawn.push_back(c.text);
  };
  engine.Paint(p->graphics(), false);
  EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(engine.SourceSize->Left.IntegerValue(), 80);
  EXPECT_EQ(engine.SourceSize->Right.IntegerValue(), 60);
}

} // namespace
