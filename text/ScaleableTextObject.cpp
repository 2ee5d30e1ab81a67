/*
 * Keeps one box's text, style, frame and selection, and draws the text as large as its frame
 * allows. Text and Font measure the lines once at a fixed base size, and fit scales that
 * measurement to the picture being drawn, so a box keeps its proportions at any resolution. Draw
 * calls fit first and then paints the caption, the editing marks, the caret or highlight, and the
 * lines. The selection setters keep the line positions of both ends, which Draw uses to choose the
 * lines to highlight.
 */
#include "text/ScaleableTextObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/AdvancedGraphicsModule.h"
#include "graphics/CoreGraphics.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"
#include "text/TextMetrics.h"

namespace {

const Color kBlack(0, 0, 0);
const Color kWhite(255, 255, 255);

// Caret blink: shown for this many ticks, then hidden until the cycle ends.
constexpr double kCaretShown = 50;
constexpr double kBlinkCycle = 100;

float fraction(const Dictionary& d, const char* key, float fallback) {
  // A saved value may be infinite or not a number, which would spread through the whole layout, so
  // it is replaced like a missing one.
  const float v = d.Lookup(key, fallback).SingleValue();
  return std::isfinite(v) ? v : fallback;
}

// a + b in whole pixels, kept inside the 32-bit range.
int32_t plus(int32_t a, double b) {
  return SafeInt(static_cast<double>(a) + b);
}

} // namespace

// The lines must be split before RecalculateVitals measures them. The selection is left alone, so
// callers set it afterwards.
void ScaleableTextObject::Text(const std::string& value) {
  line = SplitB(value, kEndOfLine);
  lineCount = static_cast<int32_t>(line.size());
  iText = value;
  TextLength = Len(value);
  RecalculateVitals();
}

void ScaleableTextObject::Font(const std::string& value) {
  mFont = value;
  RecalculateVitals();
}

void ScaleableTextObject::RecalculateVitals() {
  TextMetrics& m = TextMetrics::Current();
  lineCount = static_cast<int32_t>(line.size());
  BaseWidth = 0;
  for (const std::string& l : line) {
    BaseWidth = std::max(BaseWidth, SafeInt(m.StringWidth(mFont, kBaseSize, l)));
    System::YieldToNextThread();
  }
  BaseHeight = SafeInt(m.TextHeight(mFont, kBaseSize) * lineCount);
}

DictionaryRef ScaleableTextObject::Settings() const {
  DictionaryRef d = Dictionary::Create();
  d->Value("Font", mFont);
  d->Value("Height", Height);
  d->Value("Left", Left);
  d->Value("Text", iText);
  d->Value("TextColor", TextColor);
  d->Value("Top", Top);
  d->Value("Width", Width);
  d->Value("Caption", Caption);
  return d;
}

// Missing entries get defaults; those of the frame make a centred box that spans 0.25 to 0.75 both
// ways.
void ScaleableTextObject::Settings(const DictionaryRef& settings) {
  const Dictionary& d = Deref(settings);
  Font(d.Lookup("Font", "Arial").StringValue());
  Height = fraction(d, "Height", 0.5f);
  Left = fraction(d, "Left", 0.25f);
  Text(d.Lookup("Text", "").StringValue());
  TextColor = d.Lookup("TextColor", kBlack).ColorValue();
  Top = fraction(d, "Top", 0.25f);
  Width = fraction(d, "Width", 0.5f);
  Caption = d.Lookup("Caption", 0).IntegerValue();
}

void ScaleableTextObject::SelStart(int32_t value) {
  mSelstart = value;
  selectionChanged();
}

void ScaleableTextObject::Sellength(int32_t value) {
  mSellength = value;
  selectionChanged();
}

// Both ends are worked out again on every change, because the end depends on the start as well as
// on the length.
void ScaleableTextObject::selectionChanged() {
  mSelStartLineChar = LineCharFromPosition(mSelstart);
  mSelEndLineChar = LineCharFromPosition(SafeInt(static_cast<double>(mSelstart) + mSellength));
}

const std::vector<std::string>& ScaleableTextObject::laidOutLines() const {
  // Static, so the returned reference stays valid when the box has no lines of its own.
  static const std::vector<std::string> oneEmptyLine{std::string()};
  return line.empty() ? oneEmptyLine : line;
}

// Finds the largest scale at which the text fits both ways and centres it vertically. A base of
// 100 by 20 in a frame of 300 by 40 would scale by 3 to a height of 60, so the height decides and
// the scale is 2.
ScaleableTextObject::Layout ScaleableTextObject::fit(double pictureWidth, double pictureHeight) {
  Layout l;
  l.w = SafeInt(Width * pictureWidth);
  l.h = SafeInt(Height * pictureHeight);
  l.x = SafeInt(Left * pictureWidth);
  l.y = SafeInt(Top * pictureHeight);
  double baseWidth = BaseWidth;
  double baseHeight = BaseHeight;
  if (lineCount < 1 || (BaseWidth == 0 && BaseHeight == 0)) {
    // Laid out as one empty line, so that the size stays finite.
    baseWidth = 0;
    baseHeight = TextMetrics::Current().TextHeight(mFont, kBaseSize);
  }
  // Without a width the scale starts as infinity, so the height test below always replaces it. If
  // the height is 0 too, that test is false and the scale ends as 0.
  double scale = baseWidth > 0 ? l.w / baseWidth : std::numeric_limits<double>::infinity();
  if (l.h < baseHeight * scale)
    scale = l.h / baseHeight;
  if (!std::isfinite(scale))
    scale = 0;
  l.scale = static_cast<float>(scale);
  // A side effect that Draw depends on: it reads Size for the font, so fit must run before that.
  Size = static_cast<float>(l.scale * kBaseSize);
  // Half of the unused height goes above the text: a frame 100 high with text 60 high starts it 20
  // pixels down.
  l.top = l.y + (l.h - std::max(baseHeight * l.scale, 0.0)) / 2;
  return l;
}

void ScaleableTextObject::Draw(Graphics& g, const PairRef& size, DrawForm form,
                               int32_t& blinkStart) {
  TextMetrics& m = TextMetrics::Current();
  const Layout l = fit(g.Width(), g.Height());
  const int32_t X = l.x, Y = l.y, W = l.w, H = l.h;
  {
    AdvancedGraphicsRef a = AdvancedGraphicsModule::AdvancedGraphics(g);
    using CoreGraphics::CGRectMake;
    // The caption reaches 10 pixels beyond the frame on each side, hence 20 more in width and
    // height.
    if (Caption > 0)
      DrawCaption(*a, plus(X, -10), plus(Y, -10), plus(W, 20), plus(H, 20), Caption - 1);
    if (form == DrawForm::Editing) {
      // Dark text gets a white panel and light text a black one, so it can be read while editing.
      const Color contrast = TextColor.Value() < 0.5 ? kWhite : kBlack;
      a->SetFillColor(contrast, 1);
      a->DrawRect(CGRectMake(X - 10.0f, Y - 10.0f, W + 20.0f, H + 20.0f), 0);
      // Places one circle at each corner of the frame. With out 13 and side 10 the left ones run
      // from X - 13 to X - 3. The later call with 12 and 8 runs from X - 12 to X - 4, which leaves
      // a ring one pixel wide in the contrast colour around each black dot.
      auto corners = [&](float out, float side, int32_t mode) {
        a->DrawOval(CGRectMake(X - out, Y - out, side, side), mode);
        a->DrawOval(CGRectMake(X - out, Y + H + out - side, side, side), mode);
        a->DrawOval(CGRectMake(X + W + out - side, Y - out, side, side), mode);
        a->DrawOval(CGRectMake(X + W + out - side, Y + H + out - side, side, side), mode);
      };
      corners(13, 10, 0);
      a->PenThickness(0.5f);
      a->SetStrokeColor(kBlack, 1);
      a->SetFillColor(kBlack, 1);
      a->DrawRect(CGRectMake(X - 9.0f, Y - 9.0f, W + 18.0f, H + 18.0f), 2);
      corners(12, 8, 0);
    } else if (form == DrawForm::Overlay && TextLength == 0) {
      a->PenThickness(2);
      a->SetPenDashes(10, 10);
      a->SetStrokeColor(kBlack, 0.5f);
      a->DrawRoundRect(CGRectMake(X, Y, W, H), static_cast<float>(H / 4.0), 2);
    }
  }

  // A damaged style cannot ask for a giant font.
  const double drawSize =
      std::min(std::max<double>(Size, 1), 4.0 * std::max(g.Width(), g.Height()));
  g.TextFont = mFont;
  g.TextSize = drawSize;
  const double ascent = m.TextAscent(mFont, drawSize);
  const double lineHeight = m.TextHeight(mFont, drawSize);
  // Text is drawn upwards from its baseline, so the first one lies an ascent below the top of the
  // block.
  double baseline = SafeInt(l.top + ascent);

  if (form == DrawForm::Editing && mSellength == 0) {
    // The caret shows for elapsed ticks below 50 and is hidden from 50 up to 100. The first draw
    // after that restarts the cycle through blinkStart, which belongs to the caller, so the blink
    // moves on only when the box is drawn.
    const double elapsed = System::Ticks() - blinkStart;
    if (elapsed < kCaretShown) {
      PairRef p = XYFromPoistion(size, mSelstart);
      g.PenWidth = 2;
      g.ForeColor = kBlack;
      const double x = p->Left.DoubleValue(), y = p->Right.DoubleValue();
      g.DrawLine(x, y, x, y - ascent);
    } else if (elapsed >= kBlinkCycle) {
      blinkStart = SafeInt(System::Ticks());
    }
  }

  g.ForeColor = TextColor;
  const bool selecting =
      form == DrawForm::Editing && mSellength != 0 && mSelStartLineChar && mSelEndLineChar;
  const int32_t first = selecting ? mSelStartLineChar->Left.IntegerValue() : 0;
  // With first at 0, a last of -1 makes the range empty, so no line is highlighted.
  const int32_t last = selecting ? mSelEndLineChar->Left.IntegerValue() : -1;
  for (int32_t i = 0; i < lineCount; ++i) {
    const std::string& text = line[static_cast<size_t>(i)];
    const float lw = static_cast<float>(m.StringWidth(mFont, drawSize, text));
    const float offset = static_cast<float>((W - lw) / 2.0);
    if (selecting && first <= i && i <= last) {
      const double left = X + offset;
      g.ForeColor = HighlightColor();
      g.UseOldRenderer = true;
      auto at = [&](int32_t position) {
        PairRef p = XYFromPoistion(size, position);
        return std::pair{p->Left.DoubleValue(), p->Right.DoubleValue()};
      };
      const int32_t end = SafeInt(static_cast<double>(mSelstart) + mSellength);
      if (first == i && last == i) {
        const auto [x1, y1] = at(mSelstart);
        const auto [x2, y2] = at(end);
        g.FillRect(x1, y1 - ascent, x2 - x1, lineHeight);
      } else if (first == i) {
        const auto [x1, y1] = at(mSelstart);
        g.FillRect(x1, y1 - ascent, SafeInt(left + lw - x1), lineHeight);
      } else if (last == i) {
        const auto [x2, y2] = at(end);
        g.FillRect(SafeInt(left), baseline - ascent, SafeInt(x2 - left), lineHeight);
      } else {
        g.FillRect(SafeInt(left), baseline - ascent, SafeInt(lw), lineHeight);
      }
      // Restored before DrawString, or the text would take on the highlight colour.
      g.ForeColor = TextColor;
      g.UseOldRenderer = false;
    }
    if (selecting && g.UseOldRenderer)
      g.UseOldRenderer = false;
    g.DrawString(text, SafeInt(X + offset), baseline);
    baseline += lineHeight;
  }
}
