// Caret positions, points on the picture and handle hits of a text box, on
// the same fitted layout that Draw uses.
#include <QString>
#include <algorithm>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"
#include "text/ScaleableTextObject.h"
#include "text/TextMetrics.h"

namespace {

// The frame band round the box, and the handles in its corners.
constexpr int32_t kFrameBand = 13;
constexpr int32_t kHandle = 10;

bool isSeparator(char32_t c) {
  return c == 32 || c == 13 || c == 10 || c == 9;
}

} // namespace

PairRef ScaleableTextObject::LineCharFromPosition(int32_t position) const {
  if (lineCount < 1)
    return Pair::Create(0, 0);
  int64_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const int64_t length = Len(line[i]);
    // A position just before the break still belongs to the line it ends. With the lines "ab" and
    // "cde", position 2 gives (0, 2), 3 gives (1, 0), and 9, past the end, (1, 3).
    if (position <= start + length)
      return Pair::Create(static_cast<int32_t>(i), static_cast<int32_t>(position - start));
    start += length + 1;
  }
  return Pair::Create(lineCount - 1, Len(line.back()));
}

int32_t ScaleableTextObject::PositionFromXY(const PairRef& size, float x, float y) {
  const float pictureWidth = Deref(size).Left.SingleValue();
  const float pictureHeight = size->Right.SingleValue();
  // fit has to come before the measuring below, which uses Size, the text size of the last fit.
  const Layout l = fit(pictureWidth, pictureHeight);
  TextMetrics& m = TextMetrics::Current();
  const float px = x * pictureWidth;
  const float py = y * pictureHeight;
  const int32_t top = SafeInt(l.top);
  if (py < top)
    return 0;
  const double lineHeight = m.TextHeight(mFont, Size);
  int64_t start = 0;
  double lineTop = top;
  for (const std::string& text : laidOutLines()) {
    const double offset = (l.w - m.StringWidth(mFont, Size, text)) / 2;
    // Both ends count, so a point on the border of two lines goes to the upper one. Left of the
    // line's text gives its start, right of it its end.
    if (lineTop <= py && py <= lineTop + lineHeight) {
      int32_t left = SafeInt(l.x + offset);
      if (px < left)
        return static_cast<int32_t>(start);
      const int32_t length = Len(text);
      for (int32_t k = 1; k <= length; ++k) {
        // A hit anywhere in a character gives the position before it. With left = 100 and
        // characters 8 wide, px = 113 falls in the second, 108 to 116, and gives start + 1.
        const double w = m.StringWidth(mFont, Size, Mid(text, k, 1));
        if (left <= px && px < left + w)
          return static_cast<int32_t>(start + k - 1);
        left = SafeInt(left + w);
      }
      return static_cast<int32_t>(start + length);
    }
    start += Len(text) + 1;
    lineTop += lineHeight;
  }
  return TextLength;
}

PairRef ScaleableTextObject::XYFromPoistion(const PairRef& size, int32_t position) {
  PairRef lineChar = LineCharFromPosition(position);
  const int32_t index = lineChar->Left.IntegerValue();
  const int32_t column = lineChar->Right.IntegerValue();
  const Layout l = fit(Deref(size).Left.SingleValue(), size->Right.SingleValue());
  TextMetrics& m = TextMetrics::Current();
  const int32_t baseline = SafeInt(l.top + m.TextAscent(mFont, Size));
  // A box without lines gives index 0, which is valid in laidOutLines with its one empty line but
  // not in line itself.
  const std::string& text = laidOutLines()[static_cast<size_t>(index)];
  const double x = l.x + (l.w - m.StringWidth(mFont, Size, text)) / 2 +
                   m.StringWidth(mFont, Size, ::Left(text, column));
  return Pair::Create(SafeInt(x), baseline + index * m.TextHeight(mFont, Size));
}

void ScaleableTextObject::MoveCursorDown() {
  if (lineCount < 1)
    return;
  const int32_t index = LineCharFromPosition(mSelstart)->Left.IntegerValue();
  // Adding this line's length and its break keeps the column if the next line is long enough: with
  // the lines "abc" and "de", position 1 goes to 5. From the last line the sum passes the end, so
  // the caret stops at TextLength.
  const double next = static_cast<double>(mSelstart) + Len(line[static_cast<size_t>(index)]) + 1;
  SelStart(SafeInt(std::min<double>(next, TextLength)));
}

void ScaleableTextObject::MoveCursorUp() {
  if (lineCount < 1)
    return;
  const int32_t index = LineCharFromPosition(mSelstart)->Left.IntegerValue();
  const double previous =
      static_cast<double>(mSelstart) - Len(line[static_cast<size_t>(index)]) - 1;
  // On the first line the difference is below zero, so the caret goes to the start of the text.
  SelStart(SafeInt(std::max(previous, 0.0)));
}

PairRef ScaleableTextObject::LineDimensions(int32_t index) const {
  if (index < 0 || index >= lineCount)
    return nullptr;
  int32_t start = 0;
  for (int32_t i = 0; i < index; ++i)
    start += Len(line[static_cast<size_t>(i)]) + 1;
  return Pair::Create(start, Len(line[static_cast<size_t>(index)]));
}

PairRef ScaleableTextObject::WordDimensions(int32_t) const {
  const QList<uint> chars = QString::fromStdString(iText).toUcs4();
  const int64_t count = chars.size();
  const int64_t caret = mSelstart;
  int64_t start = 0;
  // Looks back from the character before the caret, then forward from the caret. In "the cat sat"
  // a caret at 5 finds the spaces at 3 and 7 and gives (4, 3); between two separators the length
  // is 0.
  for (int64_t k = std::min(caret, count) - 1; k >= 0; --k)
    if (isSeparator(chars[k])) {
      start = k + 1;
      break;
    }
  int64_t end = TextLength;
  for (int64_t k = std::max<int64_t>(caret, 0); k < count; ++k)
    if (isSeparator(chars[k])) {
      end = k;
      break;
    }
  return Pair::Create(static_cast<int32_t>(start), static_cast<int32_t>(end - start));
}

int32_t ScaleableTextObject::isWithin(const PairRef& size, float x, float y) const {
  if (Left <= x && x <= Left + Width && Top <= y && y <= Top + Height)
    return 1;
  const float pictureWidth = Deref(size).Left.SingleValue();
  const float pictureHeight = size->Right.SingleValue();
  const float px = x * pictureWidth;
  const float py = y * pictureHeight;
  // The box itself is already ruled out, so only the band round it is left. On a 1000 by 400
  // picture, Left and Top 0.25 with Width and Height 0.5 put the band from 237, 87 to 763, 313;
  // the top left handle ends at 247, 97, 3 pixels short of the box.
  const int64_t fl = SafeInt(pictureWidth * Left - kFrameBand);
  const int64_t ft = SafeInt(pictureHeight * Top - kFrameBand);
  const int64_t fr = fl + SafeInt(pictureWidth * Width + 2 * kFrameBand);
  const int64_t fb = ft + SafeInt(pictureHeight * Height + 2 * kFrameBand);
  if (px < fl || px > fr || py < ft || py > fb)
    return 0;
  if (px <= fl + kHandle && py <= ft + kHandle)
    return 2;
  if (px > fr - kHandle && py <= ft + kHandle)
    return 3;
  if (px > fr - kHandle && py > fb - kHandle)
    return 4;
  if (px < fl + kHandle && py > fb - kHandle)
    return 5;
  return 6;
}
