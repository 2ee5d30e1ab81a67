/*
 * Checks how a text box measures its text, fits it to its share of the picture, draws it and saves
 * itself. Most tests build a box, draw it on a Canvas and compare either the recorded framework
 * calls or the pixels. The form of the draw decides what appears beside the text: outline,
 * backdrop, caret or highlight. Caret tests also set the tick source, which the fixture gives back
 * at the end.
 */
#include "text/ScaleableTextObject.h"

#include <cmath>
#include <limits>

#include "platform/framework/System.h"
#include "platform/framework/SystemColors.h"
#include "tests/text/TextTestSupport.h"

namespace {

using Form = ScaleableTextObject::DrawForm;

// A pixel's colour without its alpha byte.
Pixel32 rgb(int r, int g, int b) {
  return makePixel(r, g, b) & 0xFFFFFF;
}

// A picture filled with one grey, and the framework calls a draw makes on it.
struct Canvas {
  PictureRef picture;
  std::vector<GraphicsCall> calls;
  Canvas(int w, int h, int grey = 100) : picture(Picture::Create(w, h)) {
    picture->image().fill(makePixel(grey, grey, grey));
    picture->graphics().recorder = [this](const GraphicsCall& c) { calls.push_back(c); };
  }
  PairRef size() const { return Pair::Create(picture->Width(), picture->Height()); }
  // The blink start is a copy here, so what Draw writes to it is lost. A test that needs it calls
  // Draw directly.
  void draw(ScaleableTextObject& box, Form form, int32_t blink = 0) {
    box.Draw(picture->graphics(), size(), form, blink);
  }
  std::vector<GraphicsCall> named(const std::string& call) const {
    std::vector<GraphicsCall> out;
    for (const GraphicsCall& c : calls)
      if (c.call == call)
        out.push_back(c);
    return out;
  }
  Pixel32 at(int x, int y) { return picture->image().pixel(x, y) & 0xFFFFFF; }
  // Counts the pixels that no longer have the fill colour; pass the same grey as to the
  // constructor.
  int changed(int grey = 100) {
    int n = 0;
    const QImage& image = picture->image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        n += (image.pixel(x, y) & 0xFFFFFF) != rgb(grey, grey, grey);
    return n;
  }
};

class TextBox : public texttest::FixedMetricsTest {
protected:
  ~TextBox() override { System::SetTicksSourceForTesting(nullptr); }
  void ticks(double t) {
    System::SetTicksSourceForTesting([t] { return t; });
  }
};

TEST_F(TextBox, TextIsSplitIntoLinesAndMeasuredAtTwelve) {
  auto box = texttest::makeBox("ab\ncdef\n", 0, 0, 1, 1);
  // The separator at the end opens a third, empty line. The length of 8 includes both separators,
  // the width is that of "cdef", 4 * 10, and the height 3 * 15.
  EXPECT_EQ(box->lineCount, 3);
  EXPECT_EQ(box->TextLength, 8);
  EXPECT_EQ(box->BaseWidth, 40);
  EXPECT_EQ(box->BaseHeight, 45);
  ScaleableTextObject fresh;
  EXPECT_EQ(fresh.lineCount, 0);
  EXPECT_EQ(fresh.BaseHeight, 0);
}

// The fit of Draw: the text scaled to the box's width unless that makes it
// too tall, centred, its first baseline the block's top plus the ascent.
TEST_F(TextBox, FitsTheTextToTheBox) {
  // The size is 12 times the scale, and the block's offset is cut to whole pixels: 27.5 becomes
  // 27, plus the ascent of 36 gives the baseline 63. With half of 1000, the scale is 500 / 100 = 5
  // and the block 75 high; (500 - 75) / 2 = 212.5 becomes 212, and 212 + 60 = 272.
  struct Case {
    const char* text;
    int pictureWidth, pictureHeight;
    float width, height;
    float size;
    double x, baseline;
  } cases[] = {
      // BaseWidth 100, BaseHeight 15: scale 3, block 45 high, offset 27.5.
      {"abcdefghij", 300, 100, 1, 1, 36, 0, 63},
      // 45 would overflow 30: scale 2, narrower than the box and centred.
      {"abcdefghij", 300, 30, 1, 1, 24, 50, 24},
      // Separators only: BaseWidth 0, the height alone fixes the scale.
      {"\n\n", 300, 90, 1, 1, 24, 150, 24},
      // Width 0.5 is 500 pixels of 1000 and 200 of 400, the size in proportion.
      {"abcdefghij", 1000, 1000, 0.5f, 0.5f, 60, 0, 272},
      {"abcdefghij", 400, 400, 0.5f, 0.5f, 24, 0, 109},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::to_string(c.pictureWidth) + "x" + std::to_string(c.pictureHeight));
    auto box = texttest::makeBox(c.text, 0, 0, c.width, c.height);
    Canvas canvas(c.pictureWidth, c.pictureHeight);
    canvas.draw(*box, Form::Render);
    EXPECT_FLOAT_EQ(box->Size, c.size);
    auto strings = canvas.named("DrawString");
    ASSERT_EQ(strings.size(), static_cast<size_t>(box->lineCount));
    EXPECT_EQ(strings[0].args[0], c.x);
    EXPECT_EQ(strings[0].args[1], c.baseline);
    EXPECT_FLOAT_EQ(strings[0].TextSize, c.size);
    if (strings.size() > 1) {
      // Lines are 15 high at size 12, so the next baseline lies 15 / 12 of the size lower: 30 at
      // size 24.
      EXPECT_EQ(strings[1].args[1], c.baseline + c.size * 15 / 12);
    }
  }
}

TEST_F(TextBox, TheBlockTopIsTheVerticalOffsetInWholePixels) {
  auto box = texttest::makeBox("abcdefghij", 0, 0, 1, 1);
  PairRef size = Pair::Create(300, 100);
  // The offset of 27.5 is cut to 27. A y of 26.5 is thus above the block and gives 0, while 27.5
  // is inside, where x 150 at 30 per character gives 5.
  EXPECT_EQ(box->PositionFromXY(size, 0.5f, 0.265f), 0);
  EXPECT_EQ(box->PositionFromXY(size, 0.5f, 0.275f), 5);
}

TEST_F(TextBox, ATinyFitDrawsAtSizeOneAndKeepsItsSize) {
  auto box = texttest::makeBox("abcdefghijklmno", 0, 0, 0.05f, 0.5f); // BaseWidth 150, W 5
  Canvas canvas(100, 100);
  canvas.draw(*box, Form::Render);
  // The fit is 12 * 5 / 150 = 0.4. The font is asked for at 1, but Size keeps the fitted value.
  EXPECT_NEAR(box->Size, 0.4, 1e-6);
  ASSERT_EQ(canvas.named("DrawString").size(), 1u);
  EXPECT_EQ(canvas.named("DrawString")[0].TextSize, 1);
}

// A box without lines fits as one empty line: a finite size and a caret
// inside the box, in Draw and in the geometry alike.
TEST_F(TextBox, ABoxWithoutLinesStaysFinite) {
  ScaleableTextObject box;
  box.Font("Arial");
  box.Width = 1;
  box.Height = 1;
  ticks(1000);
  Canvas canvas(300, 30);
  canvas.draw(box, Form::Editing, 1000);
  // One empty line is 15 high, so a height of 30 gives scale 2. The caret stands in the middle,
  // from the baseline at 24 up to 0.
  EXPECT_FLOAT_EQ(box.Size, 24);
  auto lines = canvas.named("DrawLine");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{150, 24, 150, 0}));
  PairRef caret = box.XYFromPoistion(canvas.size(), 0);
  EXPECT_EQ(caret->Left.IntegerValue(), 150);
  EXPECT_EQ(caret->Right.DoubleValue(), 24);
  EXPECT_EQ(box.PositionFromXY(canvas.size(), 0.5f, 0.5f), 0);

  ScaleableTextObject flat; // no lines and no height at all
  flat.Width = 1;
  Canvas other(50, 50);
  other.draw(flat, Form::Editing, 1000);
  // With neither text nor height to divide by, the fit must not end in infinity or NaN.
  EXPECT_TRUE(std::isfinite(flat.Size));
}

TEST_F(TextBox, SettingsRoundTripAndDefaults) {
  auto box = texttest::makeBox("one\ntwo", 0.1f, 0.2f, 0.3f, 0.4f);
  box->Font("Courier");
  box->TextColor = Color(10, 20, 30);
  box->Caption = 3;
  DictionaryRef d = box->Settings();
  std::vector<std::string> keys;
  for (const Variant& k : d->Keys())
    keys.push_back(k.StringValue());
  // The order of the keys is compared too. Measured values are not among them, so loading has to
  // work them out again from the text and font.
  EXPECT_EQ(keys, (std::vector<std::string>{"Font", "Height", "Left", "Text", "TextColor", "Top",
                                            "Width", "Caption"}));
  ScaleableTextObject copy;
  copy.Settings(d);
  EXPECT_EQ(copy.Font(), "Courier");
  EXPECT_EQ(copy.Text(), "one\ntwo");
  EXPECT_FLOAT_EQ(copy.Left, 0.1f);
  EXPECT_FLOAT_EQ(copy.Top, 0.2f);
  EXPECT_FLOAT_EQ(copy.Width, 0.3f);
  EXPECT_FLOAT_EQ(copy.Height, 0.4f);
  EXPECT_EQ(copy.TextColor, Color(10, 20, 30));
  EXPECT_EQ(copy.Caption, 3);
  EXPECT_EQ(copy.BaseWidth, box->BaseWidth);
  EXPECT_EQ(copy.BaseHeight, box->BaseHeight);
  EXPECT_EQ(copy.SelStart(), 0);
  // Loading sets no caret line and column; the pair stays null.
  EXPECT_FALSE(copy.SelStartLineChar());

  ScaleableTextObject fresh;
  fresh.Settings(Dictionary::Create());
  EXPECT_EQ(fresh.Font(), "Arial");
  EXPECT_FLOAT_EQ(fresh.Left, 0.25f);
  EXPECT_FLOAT_EQ(fresh.Top, 0.25f);
  EXPECT_FLOAT_EQ(fresh.Width, 0.5f);
  EXPECT_FLOAT_EQ(fresh.Height, 0.5f);
  EXPECT_EQ(fresh.Text(), "");
  EXPECT_EQ(fresh.TextColor, Color(0, 0, 0));
  EXPECT_EQ(fresh.Caption, 0);
}

// Style data is outside input: a fraction that is not finite reads as its
// default, and a huge box cannot ask for a giant font.
TEST_F(TextBox, DamagedSettingsCannotAskForTheImpossible) {
  DictionaryRef d = Dictionary::Create();
  d->Value("Left", std::numeric_limits<double>::quiet_NaN());
  d->Value("Top", std::numeric_limits<double>::infinity());
  d->Value("Width", -std::numeric_limits<double>::infinity());
  // Finite as a double but far beyond the range of a float, so it has to be treated like the
  // infinite ones.
  d->Value("Height", 1e300);
  ScaleableTextObject box;
  box.Settings(d);
  EXPECT_FLOAT_EQ(box.Left, 0.25f);
  EXPECT_FLOAT_EQ(box.Top, 0.25f);
  EXPECT_FLOAT_EQ(box.Width, 0.5f);
  EXPECT_FLOAT_EQ(box.Height, 0.5f);

  auto giant = texttest::makeBox("ab", 0, 0, 1e6f, 1e6f);
  Canvas canvas(64, 48);
  canvas.draw(*giant, Form::Render);
  ASSERT_EQ(canvas.named("DrawString").size(), 1u);
  // Unlimited, the fit would be 64 million pixels / 20 * 12, a size of about 38 million. It is
  // held to 4 times the picture's 64.
  EXPECT_EQ(canvas.named("DrawString")[0].TextSize, 4 * 64);
}

TEST_F(TextBox, AnEmptyBoxShowsItsOutlineOnlyInTheOverlay) {
  auto box = texttest::makeBox("", 0.25f, 0.25f, 0.5f, 0.5f);
  Canvas render(64, 48);
  render.draw(*box, Form::Render);
  EXPECT_EQ(render.changed(), 0);
  Canvas overlay(64, 48);
  overlay.draw(*box, Form::Overlay);
  EXPECT_GT(overlay.changed(), 0);
  EXPECT_EQ(overlay.at(32, 24), rgb(100, 100, 100)); // only the outline
  // A caption shape is part of the picture even round an empty box.
  box->Caption = 5;
  Canvas shaped(64, 48);
  shaped.draw(*box, Form::Render);
  EXPECT_EQ(shaped.at(32, 24), rgb(255, 255, 255));
}

TEST_F(TextBox, TheEditingBackdropContrastsWithTheText) {
  // The text colours 127 and 128 lie on either side of the switch from a white to a black
  // backdrop.
  struct Case {
    Color text;
    Pixel32 backdrop;
  } cases[] = {
      {Color(0, 0, 0), rgb(255, 255, 255)},
      {Color(255, 255, 255), rgb(0, 0, 0)},
      {Color(127, 127, 127), rgb(255, 255, 255)},
      {Color(128, 128, 128), rgb(0, 0, 0)},
  };
  for (const Case& c : cases) {
    auto box = texttest::makeBox("", 0.25f, 0.25f, 0.5f, 0.5f); // 16..48 by 12..36
    box->TextColor = c.text;
    Canvas canvas(64, 48);
    // No tick source is set here. A blink start of -1000 is at least 1000 ticks past on a clock
    // that counts up from 0, far beyond the shown part of the cycle.
    canvas.draw(*box, Form::Editing, -1000); // caret hidden
    EXPECT_EQ(canvas.at(20, 20), c.backdrop);
    // The box starts at y 12, so y 6 is 6 pixels above it; the backdrop covers this margin as
    // well.
    EXPECT_EQ(canvas.at(20, 6), c.backdrop);  // the margin round the box
    EXPECT_EQ(canvas.at(8, 4), rgb(0, 0, 0)); // a handle dot
  }
}

TEST_F(TextBox, TheCaretBlinksFromTheBlinkStart) {
  // The caret shows for the first 50 ticks after the blink start and is hidden for the next 50. At
  // 100 the draw moves the start to the present time but still leaves the caret out, so it returns
  // with the next draw.
  struct Case {
    double now;
    bool shown;
    int32_t blinkAfter;
  } cases[] = {{1049, true, 1000}, {1050, false, 1000}, {1099, false, 1000}, {1100, false, 1100}};
  for (const Case& c : cases) {
    auto box = texttest::makeBox("ab", 0, 0, 1, 1);
    ticks(c.now);
    Canvas canvas(100, 30);
    int32_t blink = 1000;
    box->Draw(canvas.picture->graphics(), canvas.size(), Form::Editing, blink);
    EXPECT_EQ(canvas.named("DrawLine").size(), c.shown ? 1u : 0u) << c.now;
    EXPECT_EQ(blink, c.blinkAfter) << c.now;
  }
  auto box = texttest::makeBox("ab", 0, 0, 1, 1);
  int32_t blink = 1100;
  ticks(1120);
  Canvas again(100, 30);
  box->Draw(again.picture->graphics(), again.size(), Form::Editing, blink);
  // 20 ticks after the restarted blink, the caret is back.
  EXPECT_EQ(again.named("DrawLine").size(), 1u);
  // With a selection there is no caret, and the blink start stays at 1100 although 900 ticks have
  // passed.
  box->Sellength(1);
  ticks(2000);
  Canvas selected(100, 30);
  box->Draw(selected.picture->graphics(), selected.size(), Form::Editing, blink);
  EXPECT_EQ(selected.named("DrawLine").size(), 0u);
  EXPECT_EQ(blink, 1100);
}

TEST_F(TextBox, TheSelectionIsHighlightedUnderTheText) {
  // One rectangle per line touched; separators add no width. In the second case the selection runs
  // from 1 to 9: "b", the whole of "cdef" and "g". Lines are centred in 200, so "ab" starts at 80
  // and "b" at 100, "cdef" at 60 and "gh" at 80.
  struct Case {
    const char* text;
    int width, height;
    int32_t start, length;
    std::vector<std::vector<double>> rects;
  } cases[] = {
      // Size 24: characters 20 wide, lines 30 high, ascent 24.
      {"abcd", 100, 30, 1, 2, {{30, 0, 40, 30}}},
      {"ab\ncdef\ngh", 200, 90, 1, 8, {{100, 0, 20, 30}, {60, 30, 80, 30}, {80, 60, 20, 30}}},
  };
  for (const Case& c : cases) {
    auto box = texttest::makeBox(c.text, 0, 0, 1, 1);
    box->SelStart(c.start);
    box->Sellength(c.length);
    Canvas canvas(c.width, c.height);
    canvas.draw(*box, Form::Editing);
    auto fills = canvas.named("FillRect");
    ASSERT_EQ(fills.size(), c.rects.size()) << c.text;
    for (size_t i = 0; i < fills.size(); ++i) {
      EXPECT_EQ(fills[i].args, c.rects[i]) << c.text << " " << i;
      EXPECT_EQ(fills[i].ForeColor, HighlightColor());
      // The highlight switches the old renderer on, and it must be off again before the text is
      // drawn, as the checks on DrawString show.
      EXPECT_TRUE(fills[i].UseOldRenderer);
    }
    for (const GraphicsCall& s : canvas.named("DrawString")) {
      EXPECT_FALSE(s.UseOldRenderer);
      EXPECT_EQ(s.ForeColor, box->TextColor);
    }
    // The highlight is drawn before the line's text.
    EXPECT_EQ(canvas.calls.back().call, "DrawString");
  }
}

} // namespace
